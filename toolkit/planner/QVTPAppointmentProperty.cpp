// Appointment properties and property lists, with their archive forms.
#include "QVTPAppointmentProperty.h"

#include <afxarch.h>

#include <cstring>
#include <memory>

// Holds appointment values as typed objects under numeric ids, and copies, compares and archives
// them. A property is either one variant value or a list of image indexes, and the property list
// owns the objects stored in it. The runtime class data set up here is what the checked casts, the
// cloning in the list's CopyFrom and the archive code rely on. Typed reads go from the list
// through ScalarOf to the scalar property, which converts its variant when the stored type
// differs. Loading a list first discards its old contents, then takes over each object as it is
// read.
IMPLEMENT_SERIAL(CQVTPAppointmentBaseProperty, CObject, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CQVTPAppointmentProperty, CQVTPAppointmentBaseProperty, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CQVTPAppointmentPropertyImages, CQVTPAppointmentBaseProperty, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CQVTPAppointmentPropertyList, CObject, VERSIONABLE_SCHEMA | 1)

// ---- base ---------------------------------------------------------------------------------------
void CQVTPAppointmentBaseProperty::Serialize(CArchive&)
{
}

CQVTPAppointmentBaseProperty* CQVTPAppointmentBaseProperty::CopyFrom(const CQVTPAppointmentBaseProperty&)
{
    // A derived class that does not override this copies no value, and a list copy would then hold
    // just a newly created object.
    return this;
}

// ---- scalar value -------------------------------------------------------------------------------
CQVTPAppointmentProperty::CQVTPAppointmentProperty(int nValue) : m_value(static_cast<long>(nValue), VT_I4)
{
}

// The explicit type matters, since a variant stores dates as doubles too and IsEqual treats the
// two types as different.
CQVTPAppointmentProperty::CQVTPAppointmentProperty(double dValue) : m_value(dValue, VT_R8)
{
}

// Only the date's number is stored; its status is not kept.
CQVTPAppointmentProperty::CQVTPAppointmentProperty(const COleDateTime& date) : m_value(date.m_dt, VT_DATE)
{
}

CQVTPAppointmentProperty::CQVTPAppointmentProperty(LPCTSTR lpszText) : m_value(lpszText)
{
}

CQVTPAppointmentProperty::CQVTPAppointmentProperty(const CString& strText) : m_value(strText)
{
}

CQVTPAppointmentProperty* CQVTPAppointmentProperty::NewFlag(BOOL bFlag)
{
    // BOOL is a typedef of int, so a constructor call with a flag would store a VT_I4 number. This
    // function exists to give the value the type VT_BOOL. The caller owns the new object until a
    // list accepts it.
    auto* pProperty = new CQVTPAppointmentProperty;
    pProperty->m_value.vt = VT_BOOL;
    // VARIANT_TRUE is -1, not 1, and GetBool compares with exactly that value, so the flag must be
    // translated.
    pProperty->m_value.boolVal = bFlag ? VARIANT_TRUE : VARIANT_FALSE;
    return pProperty;
}

void CQVTPAppointmentProperty::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << m_value;
    }
    else
    {
        // Reading goes into a temporary, so an exception halfway through leaves the present value
        // unchanged.
        COleVariant value;
        ar >> value;
        m_value = value;
    }
}

CQVTPAppointmentBaseProperty* CQVTPAppointmentProperty::CopyFrom(const CQVTPAppointmentBaseProperty& other)
{
    // A property of another class is ignored and this one keeps its value. The const_cast is there
    // only because the MFC cast macro takes a non-const pointer.
    if (const auto* pOther = DYNAMIC_DOWNCAST(CQVTPAppointmentProperty, const_cast<CQVTPAppointmentBaseProperty*>(&other)))
    {
        if (pOther != this)
            m_value = pOther->m_value;
    }
    return this;
}

BOOL CQVTPAppointmentProperty::IsEqual(const CQVTPAppointmentBaseProperty& other) const
{
    if (this == &other)
        return TRUE;
    const auto* pOther = DYNAMIC_DOWNCAST(CQVTPAppointmentProperty, const_cast<CQVTPAppointmentBaseProperty*>(&other));
    // The types must match exactly, with no conversion: the integer 5 and the double 5.0 are
    // different.
    if (pOther == NULL || pOther->m_value.vt != m_value.vt)
        return FALSE;

    const VARIANT& a = m_value;
    const VARIANT& b = pOther->m_value;
    switch (a.vt)
    {
    case VT_EMPTY:
    case VT_NULL:
        return TRUE;
    // Both types keep their value in the same double. A value that is not a number differs even
    // from its copy, and is equal only when an object is compared with itself above.
    case VT_R8:
    case VT_DATE:
        return a.dblVal == b.dblVal;
    case VT_R4:
        return a.fltVal == b.fltVal;
    case VT_BSTR:
    {
        // Lengths in bytes are compared first, so embedded null characters count and case matters.
        // A null string equals an empty one.
        const UINT nLenA = a.bstrVal != NULL ? ::SysStringByteLen(a.bstrVal) : 0;
        const UINT nLenB = b.bstrVal != NULL ? ::SysStringByteLen(b.bstrVal) : 0;
        return nLenA == nLenB && (nLenA == 0 || memcmp(a.bstrVal, b.bstrVal, nLenA) == 0);
    }
    // Types of the same width share storage in the variant, so one member can compare the whole
    // group.
    case VT_BOOL:
    case VT_I2:
    case VT_UI2:
        return a.iVal == b.iVal;
    case VT_I1:
    case VT_UI1:
        return a.bVal == b.bVal;
    case VT_I8:
    case VT_UI8:
    case VT_CY:
        return a.llVal == b.llVal;
    case VT_DECIMAL:
        // The comparison is of the representation, so 1.0 and 1.00, stored with different scales,
        // are different.
        return memcmp(&a.decVal, &b.decVal, sizeof(DECIMAL)) == 0;
    // Interfaces are equal only if the pointers are the same; the objects behind them are not
    // compared.
    case VT_UNKNOWN:
    case VT_DISPATCH:
        return a.punkVal == b.punkVal;
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_ERROR:
        return a.lVal == b.lVal;
    default:
        // VT_VARIANT, the unused number 15 and anything past VT_UINT have no scalar form.
        AfxThrowOleException(DISP_E_BADVARTYPE);
    }
}

int CQVTPAppointmentProperty::GetInt() const
{
    if (m_value.vt == VT_I4)
        return m_value.lVal;
    // The conversion writes to a temporary, so the stored type stays as it is. Text "12" gives 12
    // and 2.7 gives 3, while text that is not a number makes ChangeType throw.
    COleVariant value;
    value.ChangeType(VT_I4, const_cast<COleVariant*>(&m_value));
    return value.lVal;
}

BOOL CQVTPAppointmentProperty::GetBool() const
{
    if (m_value.vt == VT_BOOL)
        return m_value.boolVal == VARIANT_TRUE;
    // Converted numbers follow the usual rule: zero is FALSE and anything else, such as 5, is
    // TRUE.
    COleVariant value;
    value.ChangeType(VT_BOOL, const_cast<COleVariant*>(&m_value));
    return value.boolVal == VARIANT_TRUE;
}

CString CQVTPAppointmentProperty::GetString() const
{
    // The length is taken from the string itself, so embedded null characters survive. A null
    // string gives an empty CString.
    if (m_value.vt == VT_BSTR)
        return CString(m_value.bstrVal, m_value.bstrVal != NULL ? static_cast<int>(::SysStringLen(m_value.bstrVal)) : 0);
    COleVariant value;
    value.ChangeType(VT_BSTR, const_cast<COleVariant*>(&m_value));
    return CString(value.bstrVal, value.bstrVal != NULL ? static_cast<int>(::SysStringLen(value.bstrVal)) : 0);
}

static double VariantAsDouble(const COleVariant& var)
{
    // Doubles and dates share the same storage and need no conversion. Other types are converted
    // in a temporary, and ChangeType throws if that fails.
    if (var.vt == VT_R8 || var.vt == VT_DATE)
        return var.dblVal;
    COleVariant value;
    value.ChangeType(VT_R8, const_cast<COleVariant*>(&var));
    return value.dblVal;
}

COleDateTime CQVTPAppointmentProperty::GetDate() const
{
    // Valid for a value the date type can hold; a value from outside (an archive) past the
    // date range, or not a number, gives an invalid date rather than a valid one that no
    // calendar operation can take.
    return COleDateTime(static_cast<DATE>(VariantAsDouble(m_value)));
}

COleDateTimeSpan CQVTPAppointmentProperty::GetSpan() const
{
    // The number counts days, so 1.5 is one day and twelve hours.
    return COleDateTimeSpan(VariantAsDouble(m_value));
}

// ---- image indexes ------------------------------------------------------------------------------
CQVTPAppointmentPropertyImages::CQVTPAppointmentPropertyImages(const CList<int, int>& lstImages) : m_lstImages(10)
{
    // AddTail only reads the source list but takes a non-const pointer, hence the cast.
    m_lstImages.AddTail(const_cast<CList<int, int>*>(&lstImages));
}

void CQVTPAppointmentPropertyImages::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        // The count goes first because loading needs it to know how many indexes follow.
        ar << static_cast<int>(m_lstImages.GetCount());
        for (POSITION pos = m_lstImages.GetHeadPosition(); pos != NULL;)
            ar << m_lstImages.GetNext(pos);
    }
    else
    {
        int nCount = 0;
        ar >> nCount;
        // The cast turns a negative count into a very large one, -1 into 4294967295, so it is
        // checked as such before the loop runs. The indexes are then appended to whatever the list
        // already holds.
        ar.CheckAvailable(static_cast<DWORD>(nCount), sizeof(int));
        for (int i = 0; i < nCount; i++)
        {
            int nIndex = 0;
            ar >> nIndex;
            m_lstImages.AddTail(nIndex);
        }
    }
}

CQVTPAppointmentBaseProperty* CQVTPAppointmentPropertyImages::CopyFrom(const CQVTPAppointmentBaseProperty& other)
{
    const auto* pOther = DYNAMIC_DOWNCAST(CQVTPAppointmentPropertyImages, const_cast<CQVTPAppointmentBaseProperty*>(&other));
    // Copying from itself must be excluded, because RemoveAll would empty the source before it is
    // read.
    if (pOther != NULL && pOther != this)
    {
        m_lstImages.RemoveAll();
        m_lstImages.AddTail(const_cast<CList<int, int>*>(&pOther->m_lstImages));
    }
    return this;
}

BOOL CQVTPAppointmentPropertyImages::IsEqual(const CQVTPAppointmentBaseProperty& other) const
{
    if (this == &other)
        return TRUE;
    const auto* pOther = DYNAMIC_DOWNCAST(CQVTPAppointmentPropertyImages, const_cast<CQVTPAppointmentBaseProperty*>(&other));
    if (pOther == NULL || pOther->m_lstImages.GetCount() != m_lstImages.GetCount())
        return FALSE;
    POSITION posA = m_lstImages.GetHeadPosition();
    POSITION posB = pOther->m_lstImages.GetHeadPosition();
    // The counts are equal here, so both positions run out together. Order matters: 1, 2 is
    // different from 2, 1.
    while (posA != NULL && posB != NULL)
    {
        if (m_lstImages.GetNext(posA) != pOther->m_lstImages.GetNext(posB))
            return FALSE;
    }
    return TRUE;
}

void CQVTPAppointmentPropertyImages::GetImages(CList<int, int>& lstImages) const
{
    // The caller's list is replaced, not extended.
    lstImages.RemoveAll();
    lstImages.AddTail(const_cast<CList<int, int>*>(&m_lstImages));
}

// ---- list ---------------------------------------------------------------------------------------
BOOL CQVTPAppointmentPropertyList::Add(DWORD nId, CQVTPAppointmentBaseProperty* pProperty)
{
    CQVTPAppointmentBaseProperty* pOld = NULL;
    // An id that is already present is refused and its old property stays. On success the list
    // owns the object and RemoveAll deletes it; on FALSE the caller still owns it and must free
    // it.
    if (m_map.Lookup(nId, pOld))
        return FALSE;
    m_map.SetAt(nId, pProperty);
    return TRUE;
}

BOOL CQVTPAppointmentPropertyList::Has(DWORD nId) const
{
    CQVTPAppointmentBaseProperty* pProperty = NULL;
    // This looks for the id alone, so an id stored with a null property is reported as present
    // although LookupProperty returns NULL for it.
    return m_map.Lookup(nId, pProperty);
}

CQVTPAppointmentBaseProperty* CQVTPAppointmentPropertyList::LookupProperty(DWORD nId) const
{
    CQVTPAppointmentBaseProperty* pProperty = NULL;
    return m_map.Lookup(nId, pProperty) ? pProperty : NULL;
}

void CQVTPAppointmentPropertyList::RemoveAll()
{
    for (POSITION pos = m_map.GetStartPosition(); pos != NULL;)
    {
        DWORD nId = 0;
        CQVTPAppointmentBaseProperty* pProperty = NULL;
        m_map.GetNextAssoc(pos, nId, pProperty);
        // The list owns its properties, so pointers handed out by LookupProperty are invalid from
        // here on. The map itself is emptied only after the walk, which keeps the position valid.
        delete pProperty;
    }
    m_map.RemoveAll();
}

void CQVTPAppointmentPropertyList::CopyFrom(const CQVTPAppointmentPropertyList& other)
{
    // Without this test, RemoveAll would delete the very properties about to be copied.
    if (&other == this)
        return;
    RemoveAll();
    for (POSITION pos = other.GetStartPosition(); pos != NULL;)
    {
        DWORD nId = 0;
        CQVTPAppointmentBaseProperty* pSource = NULL;
        other.GetNextProperty(pos, nId, pSource);
        if (pSource == NULL)
            continue;
        // Each copy is made as an object of the source's own class, so its CopyFrom finds a
        // matching type. The smart pointer frees it if copying or storing throws.
        std::unique_ptr<CObject> pNew(pSource->GetRuntimeClass()->CreateObject());
        auto* pCopy = dynamic_cast<CQVTPAppointmentBaseProperty*>(pNew.get());
        if (pCopy == NULL)
            continue;
        pCopy->CopyFrom(*pSource);
        m_map.SetAt(nId, pCopy);
        // Ownership passes to the map only once the entry is stored.
        pNew.release();
    }
}

BOOL CQVTPAppointmentPropertyList::IsEqual(const CQVTPAppointmentPropertyList& other) const
{
    // Ids are unique within a list, so equal counts plus a match for each id here suffice. Ids 1,
    // 2 against 1, 3 have equal counts but fail when 2 is looked up.
    if (GetCount() != other.GetCount())
        return FALSE;
    for (POSITION pos = GetStartPosition(); pos != NULL;)
    {
        DWORD nId = 0;
        CQVTPAppointmentBaseProperty* p = NULL;
        GetNextProperty(pos, nId, p);
        if (p == NULL)
            continue;
        CQVTPAppointmentBaseProperty* q = other.LookupProperty(nId);
        if (q == NULL || q->IsDifferent(*p))
            return FALSE;
    }
    return TRUE;
}

static const CQVTPAppointmentProperty& ScalarOf(const CQVTPAppointmentPropertyList& list, DWORD nId)
{
    // A missing id, a null entry and a property that is not a scalar all give NULL here and end in
    // the same exception. Callers of the typed getters must therefore check for optional ids
    // first. The reference refers to the list's own object and lasts only as long as that does.
    const auto* pProperty = DYNAMIC_DOWNCAST(CQVTPAppointmentProperty, list.LookupProperty(nId));
    if (pProperty == NULL)
        AfxThrowOleException(DISP_E_TYPEMISMATCH);
    return *pProperty;
}

COleDateTime CQVTPAppointmentPropertyList::GetDate(DWORD nId) const
{
    return ScalarOf(*this, nId).GetDate();
}

COleDateTimeSpan CQVTPAppointmentPropertyList::GetSpan(DWORD nId) const
{
    return ScalarOf(*this, nId).GetSpan();
}

int CQVTPAppointmentPropertyList::GetInt(DWORD nId) const
{
    return ScalarOf(*this, nId).GetInt();
}

void CQVTPAppointmentPropertyList::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << static_cast<int>(m_map.GetCount());
        // Entries are written in the map's own order, which is not sorted by id.
        for (POSITION pos = m_map.GetStartPosition(); pos != NULL;)
        {
            DWORD nId = 0;
            CQVTPAppointmentBaseProperty* pProperty = NULL;
            m_map.GetNextAssoc(pos, nId, pProperty);
            ar << nId;
            ar.WriteObject(pProperty);
        }
        return;
    }

    // Old properties are deleted before anything is read, so a failed load does not bring them
    // back. Entries accepted before the failure remain in the list.
    RemoveAll();
    int nCount = 0;
    ar >> nCount;
    // Each entry is an id and at least a two-byte object tag.
    ar.CheckAvailable(static_cast<DWORD>(nCount), sizeof(DWORD) + sizeof(WORD));
    for (int i = 0; i < nCount; i++)
    {
        DWORD nId = 0;
        ar >> nId;
        std::unique_ptr<CObject> pRead(QVTPReadOwnedObject(ar, RUNTIME_CLASS(CQVTPAppointmentBaseProperty)));
        // A null entry carries nothing. A repeated id is refused: its value would be dropped
        // while the archive still knows it.
        if (pRead == NULL)
            continue;
        // Add refuses a repeated id without taking the object, so the smart pointer still frees it
        // when the exception leaves this block.
        if (!Add(nId, static_cast<CQVTPAppointmentBaseProperty*>(pRead.get())))
            AfxThrowArchiveException(CArchiveException::genericException, ar.m_strFileName);
        // The list owns the object now; keeping it in the smart pointer as well would delete it
        // twice.
        pRead.release();
    }
}
