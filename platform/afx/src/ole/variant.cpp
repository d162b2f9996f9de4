// COleVariant: a VARIANT that owns its value, over the platform's variant functions.
#include "afxdisp.h"
#include "afxarch.h"
#include "afxexcept.h"

#include <cstring>

// Gives a VARIANT value semantics: it is copied, assigned, compared, converted, moved and
// archived, and failures of the platform calls become exceptions through AfxCheckError. The type
// tag vt decides which member of the union counts, so code that replaces a value first releases
// the old one with Clear and then sets tag and member together. Texts are allocated before the old
// value is released, so a failed allocation leaves the variant unchanged. Storing writes the tag
// and then a payload whose width depends on it; loading fills a temporary and moves it into the
// destination with Attach.
void AFXAPI AfxCheckError(SCODE sc)
{
    if (SUCCEEDED(sc))
        return;
    if (sc == E_OUTOFMEMORY)
        AfxThrowMemoryException();
    AfxThrowOleException(sc);
}

namespace
{
// A BSTR copy of a text; null only for a null source.
BSTR AllocText(LPCTSTR text, UINT length)
{
    if (text == NULL)
        return NULL;
    // The length is passed on explicitly, so null characters inside the text are kept. An empty
    // text still gives an allocated BSTR.
    BSTR copy = ::SysAllocStringLen(text, length);
    if (copy == NULL)
        AfxThrowMemoryException();
    return copy;
}

VARIANT_BOOL AsVariantBool(bool b)
{
    // VARIANT_TRUE is -1, not 1. Comparison tests boolVal exactly, so a raw 1 would differ from a
    // true value set elsewhere.
    return b ? VARIANT_TRUE : VARIANT_FALSE;
}
} // namespace

// ---- Construction -------------------------------------------------------------------

COleVariant::COleVariant(const VARIANT& varSrc)
{
    ::VariantInit(this);
    // VariantCopy releases what its destination holds, so the variant has to be initialised
    // beforehand or it would act on random bytes.
    AfxCheckError(::VariantCopy(this, const_cast<VARIANT*>(&varSrc)));
}

COleVariant::COleVariant(LPCVARIANT pSrc)
{
    ::VariantInit(this);
    // A null pointer leaves the variant empty.
    if (pSrc != NULL)
        AfxCheckError(::VariantCopy(this, const_cast<VARIANT*>(pSrc)));
}

COleVariant::COleVariant(const COleVariant& varSrc)
{
    ::VariantInit(this);
    AfxCheckError(::VariantCopy(this, const_cast<COleVariant*>(&varSrc)));
}

COleVariant::COleVariant(LPCTSTR lpszSrc)
{
    ::VariantInit(this);
    // SetString calls Clear, which is why the variant is initialised first here too.
    SetString(lpszSrc);
}

COleVariant::COleVariant(const CString& strSrc)
{
    ::VariantInit(this);
    *this = strSrc;
}

COleVariant::COleVariant(bool bSrc)
{
    // A new object has no old value to release, so the simple types set tag and member directly.
    vt = VT_BOOL;
    boolVal = AsVariantBool(bSrc);
}

COleVariant::COleVariant(BYTE nSrc)
{
    vt = VT_UI1;
    bVal = nSrc;
}

COleVariant::COleVariant(short nSrc, VARTYPE vtSrc)
{
    if (vtSrc == VT_BOOL)
    {
        vt = VT_BOOL;
        boolVal = AsVariantBool(nSrc != 0);
    }
    else
    {
        // Any requested type other than VT_BOOL ends up as VT_I2.
        vt = VT_I2;
        iVal = nSrc;
    }
}

// The constructor for long handles VT_BOOL and VT_ERROR and turns everything else into VT_I4;
// VT_INT is then put right by changing the tag alone.
COleVariant::COleVariant(int nSrc, VARTYPE vtSrc) : COleVariant(static_cast<long>(nSrc), vtSrc)
{
    if (vtSrc == VT_INT)
        vt = VT_INT; // same storage as VT_I4
}

COleVariant::COleVariant(long lSrc, VARTYPE vtSrc)
{
    if (vtSrc == VT_BOOL)
    {
        vt = VT_BOOL;
        boolVal = AsVariantBool(lSrc != 0);
    }
    else if (vtSrc == VT_ERROR)
    {
        vt = VT_ERROR;
        scode = lSrc;
    }
    else
    {
        vt = VT_I4;
        lVal = lSrc;
    }
}

COleVariant::COleVariant(float fltSrc)
{
    vt = VT_R4;
    fltVal = fltSrc;
}

COleVariant::COleVariant(double dblSrc, VARTYPE vtSrc)
{
    // The date and dblVal members share storage, so one assignment serves both types.
    vt = vtSrc == VT_DATE ? VT_DATE : VT_R8;
    dblVal = dblSrc;
}

COleVariant::COleVariant(const COleDateTime& dateSrc)
{
    vt = VT_DATE;
    // Only the number is carried over; a VARIANT has no place for the status of the date.
    date = dateSrc.m_dt;
}

// ---- Assignment ---------------------------------------------------------------------
// Numeric assignments keep a VT_BOOL, VT_ERROR or VT_DATE that is already there, as
// the class library does; anything else becomes the assigned type.

const COleVariant& COleVariant::operator=(const VARIANT& varSrc)
{
    if (static_cast<const VARIANT*>(this) != &varSrc)
        AfxCheckError(::VariantCopy(this, const_cast<VARIANT*>(&varSrc)));
    return *this;
}

const COleVariant& COleVariant::operator=(LPCVARIANT pSrc)
{
    if (pSrc == NULL)
    {
        Clear();
        return *this;
    }
    return *this = *pSrc;
}

const COleVariant& COleVariant::operator=(const COleVariant& varSrc)
{
    // The cast selects the overload for VARIANT; without it this operator would call itself.
    return *this = static_cast<const VARIANT&>(varSrc);
}

const COleVariant& COleVariant::operator=(LPCTSTR lpszSrc)
{
    SetString(lpszSrc);
    return *this;
}

const COleVariant& COleVariant::operator=(const CString& strSrc)
{
    // Taking the length from the string keeps embedded null characters, whereas SetString stops at
    // the first one.
    BSTR copy = AllocText(strSrc.GetString(), static_cast<UINT>(strSrc.GetLength()));
    Clear();
    vt = VT_BSTR;
    bstrVal = copy;
    return *this;
}

const COleVariant& COleVariant::operator=(bool bSrc)
{
    Clear();
    vt = VT_BOOL;
    boolVal = AsVariantBool(bSrc);
    return *this;
}

const COleVariant& COleVariant::operator=(BYTE nSrc)
{
    Clear();
    vt = VT_UI1;
    bVal = nSrc;
    return *this;
}

const COleVariant& COleVariant::operator=(short nSrc)
{
    // Here only VT_BOOL is kept; a VT_ERROR or VT_DATE is replaced by VT_I2.
    if (vt == VT_BOOL)
        boolVal = AsVariantBool(nSrc != 0);
    else
    {
        Clear();
        vt = VT_I2;
        iVal = nSrc;
    }
    return *this;
}

const COleVariant& COleVariant::operator=(int nSrc)
{
    // An existing VT_INT keeps its type. Otherwise the value is assigned as a long, giving VT_I4
    // unless a VT_BOOL or VT_ERROR is already there.
    if (vt == VT_INT)
    {
        intVal = nSrc;
        return *this;
    }
    return *this = static_cast<long>(nSrc);
}

const COleVariant& COleVariant::operator=(long lSrc)
{
    if (vt == VT_BOOL)
        boolVal = AsVariantBool(lSrc != 0);
    else if (vt == VT_ERROR)
        scode = lSrc;
    else
    {
        Clear();
        vt = VT_I4;
        lVal = lSrc;
    }
    return *this;
}

const COleVariant& COleVariant::operator=(float fltSrc)
{
    // Unlike a double, a float replaces a VT_DATE too.
    Clear();
    vt = VT_R4;
    fltVal = fltSrc;
    return *this;
}

const COleVariant& COleVariant::operator=(double dblSrc)
{
    // A VT_DATE stays a date: assigning 1.5 to it gives 31 December 1899 12:00.
    if (vt != VT_DATE)
    {
        Clear();
        vt = VT_R8;
    }
    dblVal = dblSrc;
    return *this;
}

const COleVariant& COleVariant::operator=(const COleDateTime& dateSrc)
{
    Clear();
    vt = VT_DATE;
    date = dateSrc.m_dt;
    return *this;
}

// ---- Comparison ---------------------------------------------------------------------

bool COleVariant::operator==(const VARIANT& varSrc) const
{
    // This also makes a variant that holds NaN equal to itself, which the comparison of values
    // below would deny.
    if (static_cast<const VARIANT*>(this) == &varSrc)
        return true;
    // Nothing is converted: 5 as VT_I2 and 5 as VT_I4 are different.
    if (vt != varSrc.vt)
        return false;
    switch (vt)
    {
    case VT_EMPTY:
    case VT_NULL:
        return true;
    case VT_BOOL:
        return boolVal == varSrc.boolVal;
    // Both tags are the same here, so comparing the bits through the unsigned member is right for
    // signed types as well.
    case VT_I1:
    case VT_UI1:
        return bVal == varSrc.bVal;
    case VT_I2:
    case VT_UI2:
        return uiVal == varSrc.uiVal;
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_ERROR:
        return ulVal == varSrc.ulVal;
    case VT_I8:
    case VT_UI8:
        return ullVal == varSrc.ullVal;
    case VT_CY:
        return cyVal.int64 == varSrc.cyVal.int64;
    case VT_R4:
        return fltVal == varSrc.fltVal;
    case VT_R8:
    case VT_DATE:
        // Dates must match exactly; the tolerance of COleDateTime does not apply.
        return dblVal == varSrc.dblVal;
    case VT_BSTR:
    {
        // Lengths are in bytes. A null BSTR has length 0 and so equals an empty one, and the
        // length test keeps memcmp away from the null pointer.
        const UINT length = ::SysStringByteLen(bstrVal);
        return length == ::SysStringByteLen(varSrc.bstrVal) &&
               (length == 0 || std::memcmp(bstrVal, varSrc.bstrVal, length) == 0);
    }
    case VT_DECIMAL:
        // The representation is compared, not the number: 1 with scale 0 and 10 with scale 1
        // differ.
        return decVal.scale == varSrc.decVal.scale && decVal.sign == varSrc.decVal.sign &&
               decVal.Hi32 == varSrc.decVal.Hi32 && decVal.Lo64 == varSrc.decVal.Lo64;
    default:
        // Interfaces, arrays and references: the same object.
        return byref == varSrc.byref;
    }
}

// ---- Operations ---------------------------------------------------------------------

void COleVariant::Clear()
{
    if (FAILED(::VariantClear(this)))
        ::VariantInit(this); // an unknown type owns nothing that could be freed
}

void COleVariant::ChangeType(VARTYPE vartype, LPVARIANT pSrc)
{
    if (pSrc == NULL)
        pSrc = this;
    // Converting in place to the type already held does nothing. Another source is always passed
    // on, since its value has to be copied even when the types agree.
    if (pSrc != this || vartype != vt)
        AfxCheckError(::VariantChangeType(this, pSrc, 0, vartype));
}

void COleVariant::Attach(VARIANT& varSrc)
{
    // Attaching a variant to itself would release the value and then mark it empty.
    if (&varSrc == static_cast<VARIANT*>(this))
        return;
    Clear();
    std::memcpy(static_cast<VARIANT*>(this), &varSrc, sizeof(VARIANT));
    // The bytes, including any pointer, now belong to this object. The source is only re-tagged;
    // clearing it would free the value just taken over.
    varSrc.vt = VT_EMPTY;
}

VARIANT COleVariant::Detach()
{
    VARIANT result;
    std::memcpy(&result, static_cast<VARIANT*>(this), sizeof(VARIANT));
    // Ownership passes to the caller, who has to clear the result. The empty tag keeps this object
    // from releasing it as well.
    vt = VT_EMPTY;
    return result;
}

void COleVariant::SetString(LPCTSTR lpszSrc)
{
    // The copy is made before Clear because lpszSrc may point into this variant's own text. A null
    // source gives a VT_BSTR with a null pointer, not an empty variant.
    BSTR copy = AllocText(lpszSrc, lpszSrc ? static_cast<UINT>(std::wcslen(lpszSrc)) : 0);
    Clear();
    vt = VT_BSTR;
    bstrVal = copy;
}

// ---- Archive form -------------------------------------------------------------------

namespace
{
// Used for both storing and loading. A type added here also needs a case in both switches below,
// or its tag would be archived without a value. Arrays, interfaces and references match no case,
// since their tags differ from the plain ones.
bool IsArchivable(VARTYPE type)
{
    switch (type)
    {
    case VT_EMPTY: case VT_NULL: case VT_BOOL: case VT_I1: case VT_UI1: case VT_I2:
    case VT_UI2: case VT_I4: case VT_UI4: case VT_INT: case VT_UINT: case VT_ERROR:
    case VT_I8: case VT_UI8: case VT_CY: case VT_R4: case VT_R8: case VT_DATE: case VT_BSTR:
        return true;
    default:
        return false;
    }
}

// A stored text; a length beyond the bytes left is refused before anything is allocated.
BSTR ReadText(CArchive& ar, DWORD byteLength)
{
    ar.CheckAvailable(byteLength);
    BSTR text = ::SysAllocStringByteLen(NULL, byteLength);
    if (text == NULL)
        AfxThrowMemoryException();
    try
    {
        // Until it is returned, the text is owned by nobody else, so a failed read has to free it
        // here.
        ar.EnsureRead(text, byteLength);
    }
    catch (...)
    {
        ::SysFreeString(text);
        throw;
    }
    return text;
}
} // namespace

CArchive& AFXAPI operator<<(CArchive& ar, const COleVariant& varSrc)
{
    COleVariant direct;
    const VARIANT* value = &varSrc;
    if (varSrc.vt & VT_BYREF)
    {
        // A reference is archived as the value it points to. The copy lives in direct, which has
        // to outlast the writing below.
        AfxCheckError(::VariantCopyInd(&direct, const_cast<COleVariant*>(&varSrc)));
        value = &direct;
    }
    // Checked before the first write, so a refused type leaves nothing in the archive.
    if (!IsArchivable(value->vt))
        AfxThrowOleException(DISP_E_BADVARTYPE);

    ar << static_cast<WORD>(value->vt);
    switch (value->vt)
    {
    // Types are grouped by width, since members of equal size share their storage; the tag already
    // written tells them apart on loading.
    case VT_BOOL: case VT_I2: case VT_UI2:
        ar << static_cast<WORD>(value->uiVal);
        break;
    case VT_I1: case VT_UI1:
        ar << static_cast<BYTE>(value->bVal);
        break;
    case VT_I4: case VT_UI4: case VT_INT: case VT_UINT: case VT_ERROR:
        ar << static_cast<DWORD>(value->ulVal);
        break;
    case VT_I8: case VT_UI8: case VT_CY:
        ar << static_cast<ULONGLONG>(value->ullVal);
        break;
    case VT_R4:
        ar << value->fltVal;
        break;
    case VT_R8: case VT_DATE:
        ar << value->dblVal;
        break;
    case VT_BSTR:
    {
        // The count is in bytes, as ReadText expects. A null BSTR is stored as length 0 and loads
        // as an allocated empty text, which compares equal to it.
        const DWORD length = ::SysStringByteLen(value->bstrVal);
        ar << length;
        if (length > 0)
            ar.Write(value->bstrVal, length);
        break;
    }
    default: // VT_EMPTY, VT_NULL: the type alone
        break;
    }
    return ar;
}

CArchive& AFXAPI operator>>(CArchive& ar, COleVariant& varDest)
{
    WORD type = 0;
    ar >> type;
    // The tag comes from the archive and is checked before anything is read by it.
    if (!IsArchivable(type))
        AfxThrowArchiveException(CArchiveException::genericException);

    // Values are read into a temporary, so varDest keeps its old value if a read throws.
    COleVariant loaded;
    switch (type)
    {
    case VT_BOOL: case VT_I2: case VT_UI2:
    {
        WORD w = 0;
        ar >> w;
        loaded.uiVal = w;
        break;
    }
    case VT_I1: case VT_UI1:
        ar >> loaded.bVal;
        break;
    case VT_I4: case VT_UI4: case VT_INT: case VT_UINT: case VT_ERROR:
    {
        DWORD dw = 0;
        ar >> dw;
        loaded.ulVal = dw;
        break;
    }
    case VT_I8: case VT_UI8: case VT_CY:
        ar >> loaded.ullVal;
        break;
    case VT_R4:
        ar >> loaded.fltVal;
        break;
    case VT_R8: case VT_DATE:
        ar >> loaded.dblVal;
        break;
    case VT_BSTR:
    {
        DWORD length = 0;
        ar >> length;
        loaded.bstrVal = ReadText(ar, length);
        break;
    }
    default:
        break;
    }
    // The tag is set last, when the member it describes is complete. Attach then moves the value
    // and leaves loaded empty, so a text is not freed twice.
    loaded.vt = type;
    varDest.Attach(loaded);
    return ar;
}
