/*
 * Wraps ADO connections and recordsets so that callers get return values and a stored error text
 * instead of COM exceptions. UDataBase holds the one shared connection; its Query opens a caller's
 * CADORecordset on it, after which the caller walks the rows, reads fields by column name and
 * closes the recordset. Writing follows a fixed order: Edit or AddNew, then SetFieldValue, then
 * Update, with m_editStatus recording whether an edit is pending. Field values arrive as variants
 * and are converted by their type tag. CDbTransaction rolls back on leaving its scope unless
 * Commit was called.
 */
#include "database/AdoDatabase.h"

#include <ado/Ado.h>

#include <climits>
#include <cmath>
#include <new>
#include <string>

namespace {

const TCHAR kDefaultDateFormat[] = _T("%Y-%m-%d %H:%M:%S");

// Constructing a std::wstring from a null pointer is undefined, so null becomes an empty text.
std::wstring Wide(LPCTSTR text) { return text ? std::wstring(text) : std::wstring(); }

// The parts of a COM error that the wrappers keep as text.
struct ErrorParts {
    unsigned long code;
    CString meaning;
    CString source;
    CString description;
};

// Copies the texts out of the error object, so they stay valid after the catch block ends.
ErrorParts PartsOf(const _com_error& error)
{
    ErrorParts parts;
    parts.code = static_cast<unsigned long>(error.Error());
    parts.meaning = error.ErrorMessage();
    _bstr_t source = error.Source();
    _bstr_t description = error.Description();
    const wchar_t* sourceText = source;
    const wchar_t* descriptionText = description;
    // An error without a source or description yields a null pointer from the _bstr_t, which is
    // replaced by an empty text.
    parts.source = sourceText ? sourceText : L"";
    parts.description = descriptionText ? descriptionText : L"";
    return parts;
}

CString FormatError(LPCTSTR header, unsigned long code, const CString& meaning, const CString& source,
                    const CString& description)
{
    CString text;
    text.Format(_T("%s Error\n\tCode = %08lx\n\tCode meaning = %s\n\tSource = %s\n\tDescription = %s\n"), header,
                code, meaning, source, description);
    return text;
}

// The leading decimal integer of a text (blanks and a sign allowed), 0 when there is none.
int LeadingInteger(const wchar_t* text)
{
    // Parsing stops at the first character that does not fit: " -12abc" gives -12, and "abc" gives
    // 0.
    return text ? static_cast<int>(wcstol(text, nullptr, 10)) : 0;
}

double DecimalToDouble(const DECIMAL& value)
{
    double result = 0.0;
    DECIMAL copy = value;
    // A failed conversion counts as 0.0, which the caller cannot tell from a stored zero.
    if (FAILED(VarR8FromDec(&copy, &result)))
        return 0.0;
    return result;
}

// Nearest integer, halves upward, limited to the int range. (Cutting value + 0.5 toward
// zero would turn -2.7 into -2.)
int RoundToInt(double value)
{
    // For -2.7 the sum is -2.2 and floor gives -3; for -2.5 it is -2.0 and the result is -2.
    double rounded = std::floor(value + 0.5);
    // The limits are tested on the double, because casting a value outside the int range is
    // undefined.
    if (!(rounded >= INT_MIN))
        return INT_MIN;  // also NaN
    if (rounded > INT_MAX)
        return INT_MAX;
    return static_cast<int>(rounded);
}

// Integer conversion of a field value, by its variant type.
int IntFromVariant(const VARIANT& value)
{
    // The type tag decides which member of the variant's union is valid. NULL, empty and unlisted
    // types end in the default branch as 0.
    switch (value.vt) {
    // A true VT_BOOL is stored as -1, so it comes back as -1 and not 1; test it against 0.
    case VT_I2: case VT_UI2: case VT_BOOL: return static_cast<int>(value.iVal);
    case VT_I4: case VT_UI4: return static_cast<int>(value.lVal);
    case VT_INT: return value.intVal;
    case VT_I1: case VT_UI1: return static_cast<int>(value.bVal);
    case VT_R4: return RoundToInt(value.fltVal);
    case VT_R8: return RoundToInt(value.dblVal);
    case VT_CY:
    case VT_DECIMAL: {
        VARIANT converted;
        VariantInit(&converted);
        // A value too large for 32 bits makes the conversion fail and gives 0, whereas the
        // floating types above are limited to the nearest bound.
        if (FAILED(VariantChangeType(&converted, const_cast<VARIANT*>(&value), 0, VT_I4)))
            return 0;
        return static_cast<int>(converted.lVal);
    }
    case VT_BSTR: return LeadingInteger(value.bstrVal);
    default: return 0;
    }
}

}  // namespace

CString SqlEscape(const CString& text)
{
    CString escaped(text);
    // Doubling the quote keeps it inside an SQL text literal: "it's" becomes "it''s". It does not
    // add the surrounding quotes.
    escaped.Replace(_T("'"), _T("''"));
    return escaped;
}

// ---- CADODatabase ----

CADODatabase::CADODatabase() : m_connection(nullptr), m_lastErrorCode(0), m_comInitialised(false)
{
    // Balanced in the destructor; a thread already in another apartment keeps it.
    m_comInitialised = SUCCEEDED(CoInitialize(nullptr));
    // When memory runs out the pointer stays null; the methods below check it and report E_POINTER
    // or treat the connection as closed.
    m_connection = new (std::nothrow) ado::Connection();
}

CADODatabase::~CADODatabase()
{
    // The connection has to be closed and released before CoUninitialize ends COM for this thread.
    // COM counts its initialisation per thread, so the object should be destroyed on the thread
    // that created it.
    Close();
    delete m_connection;
    if (m_comInitialised)
        CoUninitialize();
}

// ADO accepts a new mode only on a closed connection, so this belongs before Open. A failure shows
// only in the recorded error.
void CADODatabase::SetConnectionMode(long mode)
{
    try {
        // Thrown so that a missing connection takes the same path through the catch block as an
        // ADO error.
        if (!m_connection)
            throw _com_error(E_POINTER);
        m_connection->PutMode(mode);
    } catch (const _com_error& error) {
        ErrorParts parts = PartsOf(error);
        RecordError(parts.code, parts.meaning, parts.source, parts.description);
    }
}

BOOL CADODatabase::Open(LPCTSTR connection, LPCTSTR user, LPCTSTR password)
{
    try {
        if (!m_connection)
            throw _com_error(E_POINTER);
        // ADO refuses to open a connection that is already open, so a second Open first drops the
        // current one.
        if (m_connection->GetState() != ado::adStateClosed)
            m_connection->Close();
        // An empty text keeps the stored connection string, which lets UDataBase::Open set the
        // string first and then pass empty arguments.
        if (connection && *connection)
            m_connectionText = connection;
        m_connection->Open(Wide(m_connectionText), Wide(user), Wide(password));
        return TRUE;
    } catch (const _com_error& error) {
        ErrorParts parts = PartsOf(error);
        RecordError(parts.code, parts.meaning, parts.source, parts.description);
        return FALSE;
    }
}

void CADODatabase::Close()
{
    if (m_connection && m_connection->GetState() != ado::adStateClosed)
        m_connection->Close();
}

BOOL CADODatabase::IsOpen() const
{
    return m_connection && m_connection->GetState() != ado::adStateClosed;
}

// Runs a statement that returns no rows; the transaction methods below differ only in the text
// they pass.
BOOL CADODatabase::ExecuteControl(const wchar_t* statement)
{
    try {
        if (!m_connection)
            throw _com_error(E_POINTER);
        m_connection->Execute(statement);
        return TRUE;
    } catch (const _com_error& error) {
        ErrorParts parts = PartsOf(error);
        RecordError(parts.code, parts.meaning, parts.source, parts.description);
        return FALSE;
    }
}

BOOL CADODatabase::BeginTrans() { return ExecuteControl(L"begin transaction"); }

BOOL CADODatabase::CommitTrans() { return ExecuteControl(L"commit transaction"); }

BOOL CADODatabase::RollbackTrans() { return ExecuteControl(L"rollback transaction"); }

void CADODatabase::RecordError(unsigned long code, const CString& meaning, const CString& source,
                               const CString& description)
{
    // Holds the latest error only. A later successful call does not clear it, so look at it only
    // after a call has failed.
    m_lastErrorCode = code;
    m_errorDescription = description;
    m_lastError = _T("Connection String = ") + m_connectionText + _T("\n") +
                  FormatError(_T("CADODataBase"), code, meaning, source, description);
}

// ---- CADORecordset ----

CADORecordset::CADORecordset()
    : m_recordset(new (std::nothrow) ado::Recordset()),
      m_command(new (std::nothrow) ado::Command()),
      m_connection(nullptr),
      m_editStatus(dbEditNone),
      m_lastErrorCode(0)
{
}

CADORecordset::~CADORecordset()
{
    // Cancels a pending edit and closes the rows while the ADO object still exists.
    Close();
    delete m_recordset;
    delete m_command;
    m_query.Empty();
    m_lastError.Empty();
}

BOOL CADORecordset::Open(ado::Connection* connection, LPCTSTR statement)
{
    // An open ADO recordset cannot be opened again, so the same object can run one query after
    // another.
    Close();
    // An empty statement repeats the previous query, whose text survives Close.
    if (statement && *statement)
        m_query = statement;
    if (!m_connection)
        m_connection = connection;
    m_query.TrimLeft();
    try {
        if (!m_recordset)
            throw _com_error(E_POINTER);
        // Cursor type and location can only be set while the recordset is closed, hence after
        // Close and before Open. The client-side cursor brings the rows into this process, which
        // allows several recordsets to stay open on one connection.
        m_recordset->PutCursorType(ado::adOpenStatic);
        m_recordset->PutCursorLocation(ado::adUseClient);
        // Optimistic locking makes the rows writable for Edit and AddNew; adCmdUnknown leaves it
        // to ADO to work out what kind of command the text is.
        m_recordset->Open(Wide(m_query), connection, ado::adOpenStatic, ado::adLockOptimistic, ado::adCmdUnknown);
        return TRUE;
    } catch (const _com_error& error) {
        ErrorParts parts = PartsOf(error);
        RecordError(parts.code, parts.meaning, parts.source, parts.description);
        return FALSE;
    }
}

void CADORecordset::Close()
{
    // Checks the recordset itself rather than IsOpen: our recordsets outlive a closed
    // connection (ADO closes them with it), and must still be closed to open again.
    if (!m_recordset || m_recordset->GetState() == ado::adStateClosed)
        return;
    try {
        // ADO raises an error when a recordset is closed in the middle of an edit, so the edit is
        // cancelled first and its changes are dropped.
        if (m_editStatus != dbEditNone) {
            m_recordset->CancelUpdate();
            m_editStatus = dbEditNone;
        }
        m_recordset->Close();
    } catch (const _com_error&) {
    }
    // Reset even after an exception, so a later query does not start with an edit pending.
    m_editStatus = dbEditNone;
}

BOOL CADORecordset::IsOpen() const
{
    // True only while the connection is open as well, which is stricter than the test in Close.
    return m_recordset && m_connection && m_connection->GetState() != ado::adStateClosed &&
           m_recordset->GetState() != ado::adStateClosed;
}

BOOL CADORecordset::IsEOF() const
{
    try {
        // A missing recordset also counts as the end, so a loop that tests IsEOF never enters its
        // body.
        return m_recordset && !m_recordset->IsEOF() ? FALSE : TRUE;
    } catch (const _com_error&) {
        return TRUE;  // a closed recordset has no rows to walk
    }
}

BOOL CADORecordset::IsBOF() const
{
    try {
        return m_recordset && !m_recordset->IsBOF() ? FALSE : TRUE;
    } catch (const _com_error&) {
        return TRUE;
    }
}

void CADORecordset::MoveFirst()
{
    // ADO raises an error when there is no row to move to; it is swallowed, and callers check
    // IsEOF or the row count instead.
    try {
        if (m_recordset)
            m_recordset->MoveFirst();
    } catch (const _com_error&) {
    }
}

void CADORecordset::MoveNext()
{
    try {
        if (m_recordset)
            m_recordset->MoveNext();
    } catch (const _com_error&) {
    }
}

long CADORecordset::GetRecordCount()
{
    // The static client cursor always knows its count.
    try {
        // Failure gives 0, so a caller that tests for a nonzero count handles an unusable
        // recordset as one without rows.
        return m_recordset ? m_recordset->GetRecordCount() : 0;
    } catch (const _com_error&) {
        return 0;
    }
}

BOOL CADORecordset::GetFieldValue(LPCTSTR column, int& value)
{
    try {
        if (!m_recordset)
            throw _com_error(E_POINTER);
        _variant_t field = m_recordset->GetFields().GetItem(Wide(column)).GetValue();
        value = IntFromVariant(field);
        return TRUE;
    } catch (const _com_error&) {
        // This overload clears the output on failure and records no error; the double and text
        // overloads leave the output alone and mostly record one. Callers with a default of their
        // own have to restore it, as ReadFirstRow does.
        value = 0;
        return FALSE;
    }
}

BOOL CADORecordset::GetFieldValue(LPCTSTR column, double& value)
{
    try {
        if (!m_recordset) {
            RecordInvalidPointer();
            return FALSE;
        }
        // Reads the current row, so it fails when the recordset is empty or past its end.
        _variant_t field = m_recordset->GetFields().GetItem(Wide(column)).GetValue();
        switch (field.vt) {
        // A NULL column is a successful read of 0.0, so the return value does not distinguish it
        // from a stored zero.
        case VT_EMPTY: case VT_NULL: value = 0.0; return TRUE;
        case VT_I2: value = field.iVal; return TRUE;
        case VT_I4: value = field.lVal; return TRUE;
        case VT_INT: value = field.intVal; return TRUE;
        case VT_UI1: value = field.bVal; return TRUE;
        case VT_R4: value = field.fltVal; return TRUE;
        case VT_R8: value = field.dblVal; return TRUE;
        // A date comes back as its OLE day number, with the time of day as the fraction.
        case VT_DATE: value = field.date; return TRUE;
        case VT_DECIMAL: value = DecimalToDouble(field.decVal); return TRUE;
        default: {
            // Other numbers (64-bit integers, unsigned...) through the platform's conversion.
            VARIANT converted;
            VariantInit(&converted);
            // A text that is not a number fails here: the output stays untouched and no error is
            // recorded.
            if (FAILED(VariantChangeType(&converted, &field, 0, VT_R8)))
                return FALSE;
            value = converted.dblVal;
            return TRUE;
        }
        }
    } catch (const _com_error& error) {
        ErrorParts parts = PartsOf(error);
        RecordError(parts.code, parts.meaning, parts.source, parts.description);
        return FALSE;
    }
}

BOOL CADORecordset::GetFieldValue(LPCTSTR column, CString& value, CString dateFormat)
{
    try {
        if (!m_recordset) {
            RecordInvalidPointer();
            return FALSE;
        }
        _variant_t field = m_recordset->GetFields().GetItem(Wide(column)).GetValue();
        // Built in a local, so the caller's string is unchanged when the type is not supported.
        CString text;
        switch (field.vt) {
        // NULL gives an empty text and success.
        case VT_EMPTY: case VT_NULL: break;
        case VT_I2: text.Format(_T("%d"), static_cast<int>(field.iVal)); break;
        case VT_UI1: text.Format(_T("%d"), static_cast<int>(field.bVal)); break;
        case VT_INT: text.Format(_T("%d"), field.intVal); break;
        case VT_I4: text.Format(_T("%ld"), field.lVal); break;
        case VT_UI4: text.Format(_T("%lu"), field.ulVal); break;
        // Nine significant digits identify a float and 17 a double, so the ten here and the 20
        // below are enough to read the same number back.
        case VT_R4: text.Format(_T("%.10g"), static_cast<double>(field.fltVal)); break;
        case VT_R8: text.Format(_T("%.20g"), field.dblVal); break;
        case VT_DECIMAL: text.Format(_T("%.20g"), DecimalToDouble(field.decVal)); break;
        case VT_DATE:
            // An empty dateFormat selects the default, for example 2001-02-03 04:05:06.
            text = COleDateTime(field.date).Format(dateFormat.IsEmpty() ? kDefaultDateFormat : dateFormat.GetString());
            break;
        // The length comes from the BSTR itself, so a null one gives an empty text and embedded
        // zero characters are kept.
        case VT_BSTR: text = CString(field.bstrVal, static_cast<int>(SysStringLen(field.bstrVal))); break;
        case VT_BOOL: text = field.boolVal != VARIANT_FALSE ? _T("T") : _T("F"); break;
        // Unlisted types, such as currency and 64-bit integers, are refused without an error being
        // recorded.
        default: return FALSE;
        }
        value = text;
        return TRUE;
    } catch (const _com_error& error) {
        ErrorParts parts = PartsOf(error);
        RecordError(parts.code, parts.meaning, parts.source, parts.description);
        return FALSE;
    }
}

namespace {

// Puts a value into the named field of the current row; the wrapper records the error.
void PutField(ado::Recordset* recordset, LPCTSTR column, const _variant_t& value)
{
    // Throws instead of returning a code; VORNA_SET_FIELD has the catch block that records it.
    if (!recordset)
        throw _com_error(E_POINTER);
    recordset->GetFields().GetItem(Wide(column)).PutValue(value);
}

}  // namespace

// Forms the rest of a SetFieldValue body and returns on every path, so nothing may follow it. It
// relies on the parameter being called column. Without a preceding Edit or AddNew it returns FALSE
// and records no error.
#define VORNA_SET_FIELD(valueExpression)                                                          \
    if (m_editStatus == dbEditNone)                                                               \
        return FALSE;                                                                             \
    try {                                                                                         \
        PutField(m_recordset, column, valueExpression);                                           \
        return TRUE;                                                                              \
    } catch (const _com_error& error) {                                                           \
        ErrorParts parts = PartsOf(error);                                                        \
        RecordError(parts.code, parts.meaning, parts.source, parts.description);                  \
        return FALSE;                                                                             \
    }

BOOL CADORecordset::SetFieldValue(LPCTSTR column, int value)
{
    // The cast to long makes the variant a VT_I4.
    VORNA_SET_FIELD(_variant_t(static_cast<long>(value)))
}

BOOL CADORecordset::SetFieldValue(LPCTSTR column, unsigned long value)
{
    _variant_t field;
    field.vt = VT_UI4;
    // The tag and the union member are set by hand and must match, VT_UI4 with ulVal.
    field.ulVal = value;
    VORNA_SET_FIELD(field)
}

BOOL CADORecordset::SetFieldValue(LPCTSTR column, double value)
{
    VORNA_SET_FIELD(_variant_t(value))
}

BOOL CADORecordset::SetFieldValue(LPCTSTR column, CString value)
{
    // An empty text is stored as NULL.
    _variant_t field;
    // GetFieldValue turns NULL back into an empty text, so an empty string survives a save and a
    // load.
    if (value.IsEmpty())
        field.vt = VT_NULL;
    else
        field = _variant_t(value.GetString());
    VORNA_SET_FIELD(field)
}

#undef VORNA_SET_FIELD

// ADO has no call for starting an edit, so this only sets the status that SetFieldValue, Update
// and Close look at.
void CADORecordset::Edit() { m_editStatus = dbEdit; }

BOOL CADORecordset::AddNew()
{
    try {
        if (!m_recordset)
            throw _com_error(E_POINTER);
        m_recordset->AddNew();
        // Set only after ADO has accepted the new row; when it fails, SetFieldValue refuses to
        // write.
        m_editStatus = dbEditNew;
        return TRUE;
    } catch (const _com_error&) {
        m_editStatus = dbEditNone;
        return FALSE;
    }
}

BOOL CADORecordset::Update()
{
    // With nothing pending there is nothing to send, and that counts as success.
    if (m_editStatus == dbEditNone)
        return TRUE;
    try {
        if (!m_recordset)
            throw _com_error(E_POINTER);
        m_recordset->Update();
        m_editStatus = dbEditNone;
        return TRUE;
    } catch (const _com_error& error) {
        ErrorParts parts = PartsOf(error);
        RecordError(parts.code, parts.meaning, parts.source, parts.description);
        // Drops the rejected values, so the next edit of this recordset starts from the stored
        // ones.
        CancelUpdate();
        return FALSE;
    }
}

void CADORecordset::CancelUpdate()
{
    try {
        if (m_recordset && m_recordset->GetState() != ado::adStateClosed)
            m_recordset->CancelUpdate();
    } catch (const _com_error&) {
    }
    // Cleared whether or not ADO managed to cancel.
    m_editStatus = dbEditNone;
}

void CADORecordset::RecordError(unsigned long code, const CString& meaning, const CString& source,
                                const CString& description)
{
    // As with the connection, only the latest error is kept; the query text is put in front to
    // show which statement failed.
    m_lastErrorCode = code;
    m_lastError = _T("Query = ") + m_query + _T("\n") +
                  FormatError(_T("CADORecordset"), code, meaning, source, description);
}

void CADORecordset::RecordInvalidPointer()
{
    // Builds the E_POINTER error without throwing, for readers that return directly when there is
    // no recordset.
    ErrorParts parts = PartsOf(_com_error(E_POINTER));
    RecordError(parts.code, parts.meaning, parts.source, parts.description);
}

// ---- CDbTransaction ----

CDbTransaction::CDbTransaction(CADODatabase* database)
    : m_database(database), m_active(database != nullptr && database->BeginTrans())
{
}

// Covers early returns and exceptions: whatever was not committed is undone. The database object
// must outlive this one.
CDbTransaction::~CDbTransaction()
{
    if (m_active)
        m_database->RollbackTrans();
}

bool CDbTransaction::Commit()
{
    // Also false when the transaction never began, so the result of Commit tells the caller about
    // a failed start too. A second Commit returns false as well.
    if (!m_active)
        return false;
    if (!m_database->CommitTrans()) {
        // A commit that failed leaves the transaction open: undo it.
        m_database->RollbackTrans();
        m_active = false;
        return false;
    }
    // Keeps the destructor from rolling back after a successful commit.
    m_active = false;
    return true;
}

// ---- UDataBase ----

UDataBase* UDataBase::s_pInstance = nullptr;

UDataBase::UDataBase() : m_connection(nullptr) {}

UDataBase::~UDataBase() { delete m_connection.load(); }

UDataBase* UDataBase::GetInstance()
{
    // Created once, by whichever thread asks first; never destroyed.
    static UDataBase* const instance = s_pInstance = new UDataBase();
    return instance;
}

BOOL UDataBase::Open(LPCTSTR connection)
{
    std::lock_guard<std::mutex> guard(m_openLock);
    // The shared connection is opened once; a further call returns FALSE and leaves the existing
    // one in use.
    if (m_connection.load())
        return FALSE;
    CADODatabase* database = new CADODatabase();
    // The string must be set first, since the Open below passes an empty text and so uses the
    // stored one. The mode follows while the connection is still closed.
    database->SetConnectionString(connection ? connection : _T(""));
    database->SetConnectionMode(kAdoModeWrite);
    if (!database->Open(_T(""), _T(""), _T(""))) {
        delete database;
        return FALSE;
    }
    // Published only after it has opened, so Query in another thread finds either null or an open
    // connection.
    m_connection.store(database);
    return TRUE;
}

BOOL UDataBase::Query(CADORecordset* recordset, LPCTSTR statement)
{
    CADODatabase* database = m_connection.load();
    // Before Open has succeeded every query returns FALSE, which the lookup functions turn into
    // their defaults.
    if (!database || !recordset)
        return FALSE;
    // Lets one thread at a time open a recordset on the shared connection, and is released when
    // this call returns. The mutex is recursive, so a thread that already holds it can still
    // query.
    std::lock_guard<std::recursive_mutex> use(m_useLock);
    return recordset->Open(database->GetActiveConnection(), statement);
}
