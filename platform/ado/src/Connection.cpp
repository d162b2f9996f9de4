/*
 * Opens the SQLite file named in an OLE DB style connection string and runs statements on it, with
 * ADO's states and errors. Open parses the string, checks provider and file, and stores the engine
 * handle only after a test query succeeds, so a failed open leaves the object closed. A null
 * handle is the closed state: mode and connection string may change only then, and statements are
 * refused. Methods that use the handle take the recursive lock first, except HandleLocked, whose
 * caller must already hold it. Command only forwards its text to its connection.
 */
#include "ado/Ado.h"

#include "AdoError.h"
#include "SqlText.h"

#include <sqlite3.h>

namespace ado {
namespace {

// Strips outer white space first, then at most one pair of matching quotes; spaces inside the
// quotes are kept.
std::wstring Trim(const std::wstring& text)
{
    size_t begin = text.find_first_not_of(L" \t\r\n");
    if (begin == std::wstring::npos)
        return std::wstring();
    size_t end = text.find_last_not_of(L" \t\r\n");
    std::wstring trimmed = text.substr(begin, end - begin + 1);
    if (trimmed.size() >= 2 && (trimmed.front() == L'"' || trimmed.front() == L'\'') &&
        trimmed.back() == trimmed.front())
        trimmed = trimmed.substr(1, trimmed.size() - 2);
    return trimmed;
}

bool SameText(const std::wstring& a, const std::wstring& b)
{
    // The ordinal comparison ignores case without depending on the user's locale.
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()),
                                TRUE) == CSTR_EQUAL;
}

bool StartsWithText(const std::wstring& text, const std::wstring& prefix)
{
    return text.size() >= prefix.size() && SameText(text.substr(0, prefix.size()), prefix);
}

// The provider and data source of an OLE DB connection string ("key=value; ...").
struct ConnectionParts {
    std::wstring provider;
    std::wstring dataSource;
};

// Walks the text one key=value pair at a time. Keys other than the two wanted are skipped, and
// when a key is repeated its last value wins.
ConnectionParts ParseConnectionString(const std::wstring& text)
{
    ConnectionParts parts;
    size_t i = 0;
    while (i < text.size()) {
        size_t equals = text.find(L'=', i);
        // Text left over without an equals sign, such as spaces after the last semicolon, ends the
        // parse quietly.
        if (equals == std::wstring::npos)
            break;
        std::wstring key = Trim(text.substr(i, equals - i));
        size_t valueBegin = equals + 1;
        while (valueBegin < text.size() && (text[valueBegin] == L' ' || text[valueBegin] == L'\t'))
            ++valueBegin;
        size_t end;
        // A quoted value is followed to its closing quote before the semicolon is sought, so
        // "C:\a;b.mdb" stays whole. With no closing quote, the value runs to the end of the text.
        if (valueBegin < text.size() && (text[valueBegin] == L'"' || text[valueBegin] == L'\'')) {
            size_t close = text.find(text[valueBegin], valueBegin + 1);
            end = close == std::wstring::npos ? text.size() : text.find(L';', close);
        } else {
            end = text.find(L';', valueBegin);
        }
        if (end == std::wstring::npos)
            end = text.size();
        std::wstring value = Trim(text.substr(valueBegin, end - valueBegin));
        if (SameText(key, L"Provider"))
            parts.provider = value;
        else if (SameText(key, L"Data Source"))
            parts.dataSource = value;
        // After the last pair end equals the text size, so i lands one past it and the loop stops.
        i = end + 1;
    }
    return parts;
}

}  // namespace

Connection::Connection() = default;

Connection::~Connection()
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (m_db)
        sqlite3_close_v2(m_db);
}

void Connection::PutMode(long mode)
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    // The mode is turned into engine flags only while opening, so a change on an open connection
    // could not take effect.
    if (m_db)
        RaiseError(errors::kObjectOpen, kConnectionSource, L"Operation is not allowed when the object is open.");
    m_mode = mode;
}

void Connection::PutConnectionString(const std::wstring& text)
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (m_db)
        RaiseError(errors::kObjectOpen, kConnectionSource, L"Operation is not allowed when the object is open.");
    m_connectionString = text;
}

long Connection::GetState() const
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return m_db ? adStateOpen : adStateClosed;
}

void Connection::Open(const std::wstring& connectionString, const std::wstring& /*user*/,
                      const std::wstring& /*password*/)
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (m_db)
        RaiseError(errors::kObjectOpen, kConnectionSource, L"Operation is not allowed when the object is open.");
    // An empty argument falls back on the string set earlier. A given one replaces it and stays
    // even if this open fails.
    if (!connectionString.empty())
        m_connectionString = connectionString;

    ConnectionParts parts = ParseConnectionString(m_connectionString);
    // The engine stands in for Jet and ACE; any other provider is not here.
    if (!StartsWithText(parts.provider, L"Microsoft.Jet.OLEDB.") &&
        !StartsWithText(parts.provider, L"Microsoft.ACE.OLEDB."))
        RaiseError(errors::kProviderNotFound, kConnectionSource,
                   L"Provider cannot be found. It may not be properly installed.");
    if (parts.dataSource.empty())
        RaiseError(errors::kEngine, kEngineSource, L"No data source is named in the connection string.");

    // Opening never creates a database: a missing file fails as Jet's does.
    DWORD attributes = GetFileAttributesW(parts.dataSource.c_str());
    // A directory has valid attributes too, so it is ruled out separately.
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        RaiseError(errors::kEngine, kEngineSource, L"Could not find file '" + parts.dataSource + L"'.");

    // Only adModeRead opens read-only; every other mode, adModeUnknown included, opens for reading
    // and writing. Without SQLITE_OPEN_CREATE the engine itself also refuses a file that vanished
    // after the check above.
    int flags = (m_mode == adModeRead ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_FULLMUTEX;
    sqlite3* db = nullptr;
    int result = sqlite3_open_v2(WideToUtf8(parts.dataSource).c_str(), &db, flags, nullptr);
    if (result == SQLITE_OK) {
        sqlite3_extended_result_codes(db, 1);
        // When another connection holds a lock, the engine retries for up to 5000 ms before it
        // reports the database as busy.
        sqlite3_busy_timeout(db, 5000);
        // The file is read only on first use: make a file that is no database fail here.
        result = sqlite3_exec(db, "select count(*) from sqlite_schema", nullptr, nullptr, nullptr);
    }
    if (result != SQLITE_OK) {
        // The message belongs to the connection, so it is copied before the close. A failed open
        // can still return a handle, which has to be closed as well.
        std::wstring message = db ? static_cast<const wchar_t*>(sqlite3_errmsg16(db)) : L"out of memory";
        sqlite3_close_v2(db);
        RaiseError(errors::kEngine, kEngineSource,
                   L"Cannot open database '" + parts.dataSource + L"': " + message);
    }
    m_db = db;
}

void Connection::Close()
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (!m_db)
        return;
    // sqlite3_close_v2 accepts a connection that still has unfinalised statements and puts off the
    // real release until they are gone.
    sqlite3_close_v2(m_db);
    m_db = nullptr;
}

sqlite3* Connection::HandleLocked() const
{
    if (!m_db)
        RaiseError(errors::kObjectClosed, kConnectionSource, L"Operation is not allowed when the object is closed.");
    return m_db;
}

long Connection::Execute(const std::wstring& statement)
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    sqlite3* db = HandleLocked();
    std::wstring text = ToEngineStatement(statement);
    sqlite3_stmt* prepared = nullptr;
    const void* tail = nullptr;
    // The length is given in bytes, not characters. On success tail points into text, just past
    // the first statement, so text must stay alive and unchanged until tail has been checked.
    if (sqlite3_prepare16_v2(db, text.c_str(), static_cast<int>(text.size() * sizeof(wchar_t)), &prepared,
                             &tail) != SQLITE_OK)
        RaiseEngineError(db);
    // This check comes before the first step, so a second statement after the first makes the call
    // fail with nothing run.
    if (tail && !IsBlankSql(static_cast<const wchar_t*>(tail))) {
        sqlite3_finalize(prepared);
        RaiseError(errors::kEngine, kEngineSource, L"Characters found after end of SQL statement.");
    }
    // Blank or comment-only text prepares without an error but yields no statement, so it needs
    // its own check.
    if (!prepared)
        RaiseError(errors::kEngine, kEngineSource, L"The statement is empty.");
    int result;
    // Rows are stepped over and dropped, because the statement has to run to its end to take full
    // effect.
    while ((result = sqlite3_step(prepared)) == SQLITE_ROW) {
    }
    // Finalising before the check frees the statement on both paths; the connection still reports
    // the failed step's error afterwards.
    sqlite3_finalize(prepared);
    if (result != SQLITE_DONE)
        RaiseEngineError(db);
    return static_cast<long>(sqlite3_changes(db));
}

long Command::Execute()
{
    // The connection is a plain pointer that the command does not own, so it must outlive the
    // command's use of it.
    if (!m_connection)
        RaiseError(errors::kInvalidConnection, L"ADODB.Command",
                   L"The connection cannot be used to perform this operation.");
    return m_connection->Execute(m_text);
}

}  // namespace ado
