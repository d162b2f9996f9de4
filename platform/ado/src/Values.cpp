/*
 * Converts between SQLite values and VARIANTs in both directions. KindOfDeclaredType sorts a
 * column's declared type into a ColumnKind, which sets the reported ADO type and steers ReadValue,
 * while BindValue goes by the type of the VARIANT alone. Dates are written as text by DateText in
 * a form that ParseDate reads back.
 */
#include "Values.h"

#include "AdoError.h"

#include <sqlite3.h>

#include <cstring>
#include <string>

namespace ado {
namespace {

bool Contains(const std::string& upper, const char* part) { return upper.find(part) != std::string::npos; }

_variant_t NullVariant()
{
    _variant_t value;
    value.vt = VT_NULL;
    return value;
}

// The type is set by hand because a _variant_t built from a plain double would be VT_R8.
_variant_t DateVariant(double date)
{
    _variant_t value;
    value.vt = VT_DATE;
    value.date = date;
    return value;
}

// Reads the digits of text[i..i+count) into value; false when one is not a digit.
bool ReadDigits(const wchar_t* text, size_t length, size_t i, size_t count, WORD& value)
{
    // This bounds check lets ParseDate ask for digits before it has looked at the length. Callers
    // read at most 4 digits, and 9999 fits a WORD.
    if (i + count > length)
        return false;
    value = 0;
    for (size_t k = i; k < i + count; ++k) {
        if (text[k] < L'0' || text[k] > L'9')
            return false;
        value = static_cast<WORD>(value * 10 + (text[k] - L'0'));
    }
    return true;
}

// "YYYY-MM-DD", optionally followed by " HH:MM" or "THH:MM", ":SS" and a fraction.
bool ParseDate(const wchar_t* text, size_t length, double& date)
{
    SYSTEMTIME time = {};
    // The order of the tests matters: the length is known to be at least 10 before text[4] and
    // text[7] are read.
    if (!ReadDigits(text, length, 0, 4, time.wYear) || length < 10 || text[4] != L'-' ||
        !ReadDigits(text, length, 5, 2, time.wMonth) || text[7] != L'-' ||
        !ReadDigits(text, length, 8, 2, time.wDay))
        return false;
    // "2024-03-05" means midnight and "2024-03-05 10:30" has zero seconds. Whatever follows the
    // seconds is ignored, so a fraction is dropped.
    if (length > 10) {
        if ((text[10] != L' ' && text[10] != L'T') || !ReadDigits(text, length, 11, 2, time.wHour) ||
            length < 16 || text[13] != L':' || !ReadDigits(text, length, 14, 2, time.wMinute))
            return false;
        if (length > 16 && (text[16] != L':' || !ReadDigits(text, length, 17, 2, time.wSecond)))
            return false;
    }
    // Only digits and separators were checked above; a month of 13 is left for this call to
    // refuse.
    return SystemTimeToVariantTime(&time, &date) != FALSE;
}

// Pads with zeros, so 7 at width 2 gives "07"; a longer number is kept whole.
void AppendNumber(std::string& text, int value, int width)
{
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width)
        text.append(width - digits.size(), '0');
    text += digits;
}

// The time is written even at midnight, as in "2024-03-05 00:00:00", and fractions of a second are
// not stored. The fixed width makes the texts sort by date.
std::string DateText(double date)
{
    SYSTEMTIME time = {};
    if (!VariantTimeToSystemTime(date, &time))
        RaiseError(errors::kDataConversion, kRecordsetSource, L"The date cannot be stored.");
    std::string text;
    AppendNumber(text, time.wYear, 4);
    text += '-';
    AppendNumber(text, time.wMonth, 2);
    text += '-';
    AppendNumber(text, time.wDay, 2);
    text += ' ';
    AppendNumber(text, time.wHour, 2);
    text += ':';
    AppendNumber(text, time.wMinute, 2);
    text += ':';
    AppendNumber(text, time.wSecond, 2);
    return text;
}

// Call it straight after the bind, while the connection still holds the error of that call.
void Check(int result, sqlite3_stmt* statement)
{
    if (result != SQLITE_OK)
        RaiseEngineError(sqlite3_db_handle(statement));
}

}  // namespace

ColumnKind KindOfDeclaredType(const char* declaredType)
{
    // SQLite gives no declared type for an expression.
    if (!declaredType || !*declaredType)
        return ColumnKind::Any;
    std::string upper(declaredType);
    // Changes ASCII letters only, so the result does not depend on the locale.
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    // The first match wins, so the order of these tests is part of the result. "VARCHAR(20)"
    // passes the Boolean, Date and Integer tests and ends as Text; "DATETIME" stops at Date.
    if (Contains(upper, "BOOL") || Contains(upper, "BIT") || Contains(upper, "YESNO"))
        return ColumnKind::Boolean;
    if (Contains(upper, "DATE") || Contains(upper, "TIME"))
        return ColumnKind::Date;
    if (Contains(upper, "INT") || Contains(upper, "COUNTER"))
        return ColumnKind::Integer;
    if (Contains(upper, "CHAR") || Contains(upper, "CLOB") || Contains(upper, "TEXT") || Contains(upper, "MEMO"))
        return ColumnKind::Text;
    if (Contains(upper, "BLOB") || Contains(upper, "BINARY"))
        return ColumnKind::Blob;
    if (Contains(upper, "REAL") || Contains(upper, "FLOA") || Contains(upper, "DOUB") ||
        Contains(upper, "NUMERIC") || Contains(upper, "DECIMAL") || Contains(upper, "CURRENCY"))
        return ColumnKind::Real;
    return ColumnKind::Any;
}

DataTypeEnum AdoTypeOf(ColumnKind kind)
{
    switch (kind) {
    case ColumnKind::Integer: return adInteger;
    case ColumnKind::Real: return adDouble;
    case ColumnKind::Text: return adVarWChar;
    case ColumnKind::Date: return adDate;
    case ColumnKind::Boolean: return adBoolean;
    case ColumnKind::Blob: return adLongVarBinary;
    case ColumnKind::Any: break;
    }
    return adVariant;
}

_variant_t ReadValue(sqlite3_stmt* statement, int column, ColumnKind kind)
{
    // SQLite can store any type in almost any column, so the stored type comes first and kind only
    // refines it. The type must be asked for before a read that could convert the value.
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER: {
        sqlite3_int64 number = sqlite3_column_int64(statement, column);
        // Any number but 0 is True, so both 1 and -1 are.
        if (kind == ColumnKind::Boolean)
            return _variant_t(number != 0);
        if (kind == ColumnKind::Real)
            return _variant_t(static_cast<double>(number));
        // The number is taken as an automation date, counted in days, and not as seconds.
        if (kind == ColumnKind::Date)
            return DateVariant(static_cast<double>(number));
        // 2147483647 still comes back as VT_I4, while 2147483648 becomes VT_I8.
        if (number >= INT32_MIN && number <= INT32_MAX)
            return _variant_t(static_cast<long>(number));
        return _variant_t(static_cast<LONGLONG>(number));
    }
    case SQLITE_FLOAT: {
        double number = sqlite3_column_double(statement, column);
        if (kind == ColumnKind::Boolean)
            return _variant_t(number != 0.0);
        if (kind == ColumnKind::Date)
            return DateVariant(number);
        return _variant_t(number);
    }
    case SQLITE_TEXT: {
        auto text = static_cast<const wchar_t*>(sqlite3_column_text16(statement, column));
        // Asked for after the text, so it is the size of the UTF-16 form in bytes. Using it
        // instead of searching for a terminator keeps embedded null characters.
        size_t length = static_cast<size_t>(sqlite3_column_bytes16(statement, column)) / sizeof(wchar_t);
        double date = 0;
        // Text in a date column that does not parse is returned as a string, so the caller still
        // sees what is stored.
        if (kind == ColumnKind::Date && ParseDate(text, length, date))
            return DateVariant(date);
        _variant_t value;
        value.vt = VT_BSTR;
        value.bstrVal = SysAllocStringLen(text, static_cast<UINT>(length));
        return value;
    }
    case SQLITE_BLOB: {
        int size = sqlite3_column_bytes(statement, column);
        const void* bytes = sqlite3_column_blob(statement, column);
        SAFEARRAY* array = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(size));
        if (!array)
            RaiseError(E_OUTOFMEMORY, kRecordsetSource, L"Out of memory.");
        // An empty blob gives an array without elements, not Null, and there is nothing to copy.
        if (size > 0) {
            void* data = nullptr;
            SafeArrayAccessData(array, &data);
            std::memcpy(data, bytes, static_cast<size_t>(size));
            SafeArrayUnaccessData(array);
        }
        _variant_t value;
        value.vt = VT_ARRAY | VT_UI1;
        // The variant now owns the array and frees it.
        value.parray = array;
        return value;
    }
    default:
        return NullVariant();
    }
}

void BindValue(sqlite3_stmt* statement, int parameter, const VARIANT& value)
{
    // Follows a reference to another VARIANT, one level deep.
    const VARIANT* source = &value;
    if (source->vt == (VT_BYREF | VT_VARIANT) && source->pvarVal)
        source = source->pvarVal;
    switch (source->vt) {
    case VT_EMPTY:
    case VT_NULL:
        Check(sqlite3_bind_null(statement, parameter), statement);
        return;
    case VT_BOOL:
        // Stores 1 for True, although VARIANT_TRUE is -1.
        Check(sqlite3_bind_int(statement, parameter, source->boolVal != VARIANT_FALSE ? 1 : 0), statement);
        return;
    case VT_I1: case VT_I2: case VT_I4: case VT_INT: case VT_I8:
    case VT_UI1: case VT_UI2: case VT_UI4: case VT_UINT: case VT_UI8: {
        _variant_t number;
        // Going through VT_I8 covers all integer widths; only a VT_UI8 above 9223372036854775807
        // does not fit and raises the error.
        if (FAILED(VariantChangeType(&number, const_cast<VARIANT*>(source), 0, VT_I8)))
            RaiseError(errors::kDataConversion, kRecordsetSource, L"The number is too large to store.");
        Check(sqlite3_bind_int64(statement, parameter, number.llVal), statement);
        return;
    }
    case VT_R4: case VT_R8: case VT_CY: case VT_DECIMAL: {
        _variant_t number;
        if (FAILED(VariantChangeType(&number, const_cast<VARIANT*>(source), 0, VT_R8)))
            RaiseError(errors::kDataConversion, kRecordsetSource, L"The number cannot be stored.");
        Check(sqlite3_bind_double(statement, parameter, number.dblVal), statement);
        return;
    }
    case VT_DATE:
        // SQLITE_TRANSIENT makes SQLite take its own copy, which is needed because the string from
        // DateText is gone after this statement.
        Check(sqlite3_bind_text(statement, parameter, DateText(source->date).c_str(), -1, SQLITE_TRANSIENT),
              statement);
        return;
    case VT_BSTR:
        // A null BSTR is a valid empty string. Passing a non-null pointer with length 0 binds
        // empty text, where a null pointer would bind Null.
        Check(sqlite3_bind_text16(statement, parameter, source->bstrVal ? source->bstrVal : L"",
                                  static_cast<int>(SysStringByteLen(source->bstrVal)), SQLITE_TRANSIENT),
              statement);
        return;
    case VT_ARRAY | VT_UI1: {
        void* data = nullptr;
        LONG lower = 0;
        LONG upper = -1;
        SafeArrayGetLBound(source->parray, 1, &lower);
        SafeArrayGetUBound(source->parray, 1, &upper);
        SafeArrayAccessData(source->parray, &data);
        // The size comes from both bounds, so an array from 1 to 4 gives 4 bytes whatever its
        // lower bound.
        int result = sqlite3_bind_blob(statement, parameter, data, static_cast<int>(upper - lower + 1),
                                       SQLITE_TRANSIENT);
        // Unlocked before Check, which may raise and would otherwise leave the array locked.
        SafeArrayUnaccessData(source->parray);
        Check(result, statement);
        return;
    }
    default: {
        _variant_t text;
        // Other types, such as VT_BYREF | VT_I4, are stored by way of their text. The recursion
        // goes one level deep because the converted value is a VT_BSTR.
        if (FAILED(VariantChangeType(&text, const_cast<VARIANT*>(source), 0, VT_BSTR)))
            RaiseError(errors::kDataConversion, kRecordsetSource,
                       L"Application uses a value of the wrong type for the current operation.");
        BindValue(statement, parameter, text);
        return;
    }
    }
}

}  // namespace ado
