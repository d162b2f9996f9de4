/*
 * Runs a statement through SQLite, holds its whole result in memory and lets the caller walk and
 * edit it in the manner of ADO. Open fills the columns, tables and rows through Fetch; m_position
 * then picks the row that Field reads and writes, with -1 before the first row and the row count
 * after the last. An edit changes only memory until Update writes it, keyed by rowid, and reads
 * the stored values back. m_editMode, m_savedValues and m_changed describe a single pending edit
 * of the current row, so the Move methods and AddNew finish it before leaving that row.
 */
#include "ado/Ado.h"

#include "AdoError.h"
#include "SqlText.h"
#include "Values.h"

#include <sqlite3.h>

#include <cstring>

namespace ado {

// One field of the result; its index in m_columns is also its index in Row::values and m_changed.
// For "select id as nr from t" name is "nr", which callers see, and origin is "id", which the
// insert and update statements need.
struct Recordset::Column {
    std::wstring name;
    ColumnKind kind = ColumnKind::Any;
    DataTypeEnum type = adVariant;
    int table = -1;      // index into m_tables; -1: not a column of a base table
    std::wstring origin; // the column's name in its table
};

// A table of the main database that supplies at least one field, listed once, in order of first
// appearance in the select list.
struct Recordset::Table {
    std::wstring name;
};

// values runs parallel to m_columns, rowIds and present to m_tables. The last two stay empty when
// the result was fetched without rowids, so index them only after IsUpdatable has returned true.
struct Recordset::Row {
    std::vector<_variant_t> values;
    // Row identity per base table (rowid); absent for a row not yet written, or where
    // an outer join brought no row of that table.
    std::vector<sqlite3_int64> rowIds;
    // Kept beside rowIds because 0 can be a real rowid, so the number alone cannot say that the
    // record is absent.
    std::vector<bool> present;
};

namespace {

const wchar_t kClosedText[] = L"Operation is not allowed when the object is closed.";
const wchar_t kOpenText[] = L"Operation is not allowed when the object is open.";
const wchar_t kNoCurrentText[] =
    L"Either BOF or EOF is True, or the current record has been deleted. Requested operation requires a current record.";
const wchar_t kNotUpdatableText[] =
    L"Current Recordset does not support updating. This may be a limitation of the provider, or of the selected locktype.";

// Owns a prepared statement.
class Statement {
public:
    Statement() = default;
    explicit Statement(sqlite3_stmt* statement) : m_statement(statement) {}
    ~Statement() { sqlite3_finalize(m_statement); }
    // A copy would finalize the same statement a second time.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    // Text pointers that SQLite handed out for the old statement die here, so anything still
    // needed from it must have been copied.
    void Reset(sqlite3_stmt* statement)
    {
        sqlite3_finalize(m_statement);
        m_statement = statement;
    }
    sqlite3_stmt* get() const { return m_statement; }

private:
    sqlite3_stmt* m_statement = nullptr;
};

// Compiles one statement; a second statement in the same text is refused.
sqlite3_stmt* Prepare(sqlite3* db, const std::wstring& text)
{
    sqlite3_stmt* statement = nullptr;
    const void* tail = nullptr;
    // The length is given in bytes, and tail comes back pointing just past the first statement in
    // text.
    if (sqlite3_prepare16_v2(db, text.c_str(), static_cast<int>(text.size() * sizeof(wchar_t)), &statement,
                             &tail) != SQLITE_OK)
        RaiseEngineError(db);
    // Trailing blanks, semicolons and comments pass. "delete from a; delete from b" is refused
    // before either part runs, since nothing has been stepped yet.
    if (tail && !IsBlankSql(static_cast<const wchar_t*>(tail))) {
        // No Statement owns the pointer yet, so it has to be freed before the error is raised.
        sqlite3_finalize(statement);
        RaiseError(errors::kEngine, kEngineSource, L"Characters found after end of SQL statement.");
    }
    // SQLite reports success with a null statement when the text holds only blanks or comments.
    if (!statement)
        RaiseError(errors::kEngine, kEngineSource, L"The statement is empty.");
    return statement;
}

// Runs a statement for its effect: rows it returns are dropped, and any end other than SQLITE_DONE
// raises the engine's error.
void StepToEnd(sqlite3* db, sqlite3_stmt* statement)
{
    int result;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
    }
    if (result != SQLITE_DONE)
        RaiseEngineError(db);
}

// Ordinal comparison without regard to case, so the user's locale has no say in whether two names
// match.
bool SameText(const std::wstring& a, const std::wstring& b)
{
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()),
                                TRUE) == CSTR_EQUAL;
}

const wchar_t* Wide(const void* text) { return text ? static_cast<const wchar_t*>(text) : L""; }

}  // namespace

// ---- Fields ----

Field& Fields::GetItem(long index)
{
    if (index < 0 || index >= GetCount())
        RaiseError(errors::kItemNotFound, kRecordsetSource,
                   L"Item cannot be found in the collection corresponding to the requested name or ordinal.");
    return *m_items[static_cast<size_t>(index)];
}

// When two fields share a name, as after joining two tables that both have an id, the first one is
// returned and the other is reached by ordinal.
Field& Fields::GetItem(const std::wstring& name)
{
    for (auto& item : m_items)
        if (SameText(item->GetName(), name))
            return *item;
    RaiseError(errors::kItemNotFound, kRecordsetSource,
               L"Item cannot be found in the collection corresponding to the requested name or ordinal.");
}

// Name, type and value are looked up in the recordset by index, so a Field must not be used once
// Reset has emptied it.
const std::wstring& Field::GetName() const { return m_owner->m_columns[static_cast<size_t>(m_index)].name; }

DataTypeEnum Field::GetType() const { return m_owner->m_columns[static_cast<size_t>(m_index)].type; }

_variant_t Field::GetValue() const
{
    m_owner->CheckCurrent();
    return m_owner->CurrentRow().values[static_cast<size_t>(m_index)];
}

// m_savedValues is a snapshot of the whole row, so it also answers for fields that the pending
// edit has not changed. A row being added has no earlier value and gives Null.
_variant_t Field::GetOriginalValue() const
{
    m_owner->CheckCurrent();
    if (m_owner->m_editMode == adEditInProgress)
        return m_owner->m_savedValues[static_cast<size_t>(m_index)];
    if (m_owner->m_editMode == adEditAdd) {
        _variant_t empty;
        empty.vt = VT_NULL;
        return empty;
    }
    return GetValue();
}

void Field::PutValue(const _variant_t& value)
{
    Recordset& owner = *m_owner;
    owner.CheckCurrent();
    // Has to come before the lines below: only when IsUpdatable holds is column.table known not to
    // be -1 and row.present known to be filled, and both take part in the indexing.
    if (!owner.IsUpdatable())
        RaiseError(errors::kFieldNotUpdatable, kRecordsetSource, kNotUpdatableText);
    const Recordset::Column& column = owner.m_columns[static_cast<size_t>(m_index)];
    Recordset::Row& row = owner.CurrentRow();
    // A left join can yield a row without a record of the right-hand table, and then there is no
    // rowid to update. A new row is exempt because its flags are all false until Update inserts
    // it.
    if (owner.m_editMode != adEditAdd && !row.present[static_cast<size_t>(column.table)])
        RaiseError(errors::kFieldNotUpdatable, kRecordsetSource,
                   L"Field '" + column.name + L"' cannot be updated: the row has no record of its table.");
    // The first change to a row starts the edit and takes the snapshot that CancelUpdate restores.
    // For a new row AddNew has already set the mode and sized m_changed.
    if (owner.m_editMode == adEditNone) {
        owner.m_editMode = adEditInProgress;
        owner.m_savedValues = row.values;
        owner.m_changed.assign(owner.m_columns.size(), false);
    }
    row.values[static_cast<size_t>(m_index)] = value;
    owner.m_changed[static_cast<size_t>(m_index)] = true;
}

// ---- Recordset ----

Recordset::Recordset() = default;

Recordset::~Recordset() { Reset(); }

void Recordset::PutCursorType(long type)
{
    if (m_open)
        RaiseError(errors::kObjectOpen, kRecordsetSource, kOpenText);
    m_cursorType = type;
}

void Recordset::PutCursorLocation(long location)
{
    if (m_open)
        RaiseError(errors::kObjectOpen, kRecordsetSource, kOpenText);
    m_cursorLocation = location;
}

// Returns to the closed, empty state. A pending edit is dropped, not written; the source,
// connection, lock type and cursor settings stay.
void Recordset::Reset()
{
    m_open = false;
    m_columns.clear();
    m_tables.clear();
    m_rows.clear();
    m_fields.m_items.clear();
    m_position = 0;
    m_editMode = adEditNone;
    m_savedValues.clear();
    m_changed.clear();
    m_rowIdsKnown = false;
}

void Recordset::Open(const std::wstring& source, Connection* connection, long cursorType, long lockType,
                     long options)
{
    if (m_open)
        RaiseError(errors::kObjectOpen, kRecordsetSource, kOpenText);
    if (!connection)
        RaiseError(errors::kInvalidConnection, kRecordsetSource,
                   L"The connection cannot be used to perform this operation. It is either closed or invalid in this context.");
    // An unspecified lock type keeps the earlier setting. This has to be settled before Fetch,
    // which asks for rowids only when the type is not read-only.
    if (lockType != adLockUnspecified)
        m_lockType = lockType;
    (void)cursorType;  // the whole result is fetched: the cursor is static whatever was asked

    // Held until Open returns. The mutex is recursive, so a thread that already holds it can open
    // a recordset.
    std::lock_guard<std::recursive_mutex> guard(connection->m_lock);
    sqlite3* db = connection->HandleLocked();
    Reset();
    m_source = source;
    m_connection = connection;
    // With adCmdTable the source is a single table name and is quoted, so a name containing a
    // blank works.
    std::wstring text = options == adCmdTable ? L"select * from " + QuoteIdentifier(source) : ToEngineStatement(source);
    try {
        Fetch(db, text);
    } catch (...) {
        // Fetch may have stored columns and some rows before it failed; they must not linger in a
        // closed recordset.
        Reset();
        throw;
    }
    if (!m_open)
        return;  // a statement without a result: it ran, the recordset stays closed
    m_cursorType = adOpenStatic;
    // Each Field keeps a pointer to this object, which therefore has to stay at its address while
    // open.
    for (size_t i = 0; i < m_columns.size(); ++i)
        m_fields.m_items.emplace_back(new Field(this, static_cast<long>(i)));
}

// Describes the columns, tries to swap in a statement that also returns rowids, then copies out
// the rows. m_open is set last, so an error on the way never leaves a half-filled recordset open.
void Recordset::Fetch(sqlite3* db, const std::wstring& text)
{
    Statement statement(Prepare(db, text));
    const int count = sqlite3_column_count(statement.get());
    // No result columns means a statement such as insert or create table. It runs to its end here
    // and m_open stays false.
    if (count == 0) {
        StepToEnd(db, statement.get());
        return;
    }

    for (int i = 0; i < count; ++i) {
        Column column;
        column.name = Wide(sqlite3_column_name16(statement.get(), i));
        column.kind = KindOfDeclaredType(sqlite3_column_decltype(statement.get(), i));
        column.type = AdoTypeOf(column.kind);
        // Table and origin names come from the schema, whatever aliases the statement uses, and
        // are null for an expression such as price * 2.
        const void* table = sqlite3_column_table_name16(statement.get(), i);
        const void* origin = sqlite3_column_origin_name16(statement.get(), i);
        const char* database = sqlite3_column_database_name(statement.get(), i);
        // A column from an attached or temporary database keeps table at -1, and one such column
        // makes IsUpdatable refuse the whole recordset.
        if (table && origin && database && std::strcmp(database, "main") == 0) {
            std::wstring tableName = Wide(table);
            size_t t = 0;
            // For "select a.id, b.id, a.name from a, b" table a gets index 0 and b index 1, so the
            // three columns are marked 0, 1, 0.
            while (t < m_tables.size() && !SameText(m_tables[t].name, tableName))
                ++t;
            if (t == m_tables.size())
                m_tables.push_back({tableName});
            column.table = static_cast<int>(t);
            column.origin = Wide(origin);
        }
        m_columns.push_back(column);
    }

    // Rows can be written back when each base table's rowid can be fetched beside them.
    if (!m_tables.empty() && m_lockType != adLockReadOnly) {
        std::vector<std::wstring> names;
        for (const Table& table : m_tables)
            names.push_back(table.name);
        std::wstring withIds = WithRowIdColumns(text, names);
        sqlite3_stmt* identified = nullptr;
        // A failure here is no error and only leaves the result read-only. It happens when a table
        // has an alias, since "orders".rowid names nothing in "from orders o", or when the table
        // was created without rowid. The count has to match because the rowid of table t is read
        // at column count + t.
        if (!withIds.empty() &&
            sqlite3_prepare16_v2(db, withIds.c_str(), static_cast<int>(withIds.size() * sizeof(wchar_t)),
                                 &identified, nullptr) == SQLITE_OK &&
            identified && sqlite3_column_count(identified) == count + static_cast<int>(m_tables.size())) {
            statement.Reset(identified);
            m_rowIdsKnown = true;
        } else {
            // identified may still be null, which sqlite3_finalize accepts.
            sqlite3_finalize(identified);
        }
    }

    int result;
    while ((result = sqlite3_step(statement.get())) == SQLITE_ROW) {
        Row row;
        row.values.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            row.values.push_back(ReadValue(statement.get(), i, m_columns[static_cast<size_t>(i)].kind));
        if (m_rowIdsKnown) {
            for (size_t t = 0; t < m_tables.size(); ++t) {
                // With 3 fields and 2 tables, result columns 0 to 2 hold the values and 3 and 4
                // the rowids.
                int column = count + static_cast<int>(t);
                bool present = sqlite3_column_type(statement.get(), column) != SQLITE_NULL;
                row.present.push_back(present);
                row.rowIds.push_back(present ? sqlite3_column_int64(statement.get(), column) : 0);
            }
        }
        m_rows.push_back(std::move(row));
    }
    // Without this test an error halfway through would pass for a shorter result.
    if (result != SQLITE_DONE)
        RaiseEngineError(db);
    m_open = true;
    m_position = 0;
}

void Recordset::Close()
{
    CheckOpen();
    Reset();
}

void Recordset::CheckOpen() const
{
    if (!m_open)
        RaiseError(errors::kObjectClosed, kRecordsetSource, kClosedText);
}

// Has to precede CurrentRow, which indexes m_rows without a check of its own.
void Recordset::CheckCurrent() const
{
    CheckOpen();
    if (m_position < 0 || m_position >= static_cast<long>(m_rows.size()))
        RaiseError(errors::kNoCurrentRecord, kRecordsetSource, kNoCurrentText);
}

Recordset::Row& Recordset::CurrentRow() { return m_rows[static_cast<size_t>(m_position)]; }

const Recordset::Row& Recordset::CurrentRow() const { return m_rows[static_cast<size_t>(m_position)]; }

bool Recordset::IsEOF() const
{
    CheckOpen();
    return m_rows.empty() || m_position >= static_cast<long>(m_rows.size());
}

// An empty result is at BOF and EOF at once, although m_position is 0.
bool Recordset::IsBOF() const
{
    CheckOpen();
    return m_rows.empty() || m_position < 0;
}

long Recordset::GetRecordCount() const
{
    CheckOpen();
    return static_cast<long>(m_rows.size());
}

long Recordset::GetAbsolutePosition() const
{
    CheckOpen();
    // -2 and -3 are ADO's adPosBOF and adPosEOF. Real positions count from 1, so index 0 gives 1;
    // an empty result gives -2.
    if (m_rows.empty() || m_position < 0)
        return -2;
    if (m_position >= static_cast<long>(m_rows.size()))
        return -3;
    return m_position + 1;
}

Fields& Recordset::GetFields()
{
    CheckOpen();
    return m_fields;
}

// One calculated column blocks edits to all fields. In return, Update can use the table of each
// changed column as an index without checking for -1.
bool Recordset::IsUpdatable() const
{
    if (!m_open || !m_rowIdsKnown || m_lockType == adLockReadOnly)
        return false;
    for (const Column& column : m_columns)
        if (column.table < 0)
            return false;
    return true;
}

// When Update raises, the error leaves the calling Move method or AddNew before m_position
// changes, so the caller is still on the unwritten row.
void Recordset::FinishPendingEdit()
{
    // As ADO: leaving a changed row writes it.
    if (m_editMode != adEditNone)
        Update();
}

void Recordset::MoveFirst()
{
    CheckOpen();
    FinishPendingEdit();
    m_position = 0;
}

void Recordset::MoveLast()
{
    CheckOpen();
    FinishPendingEdit();
    m_position = m_rows.empty() ? 0 : static_cast<long>(m_rows.size()) - 1;
}

void Recordset::MoveNext()
{
    CheckOpen();
    // One step past the last row is allowed, a second is not: with 3 rows the position may go from
    // 2 to 3, where EOF is true.
    if (IsEOF())
        RaiseError(errors::kNoCurrentRecord, kRecordsetSource, kNoCurrentText);
    FinishPendingEdit();
    ++m_position;
}

void Recordset::MovePrevious()
{
    CheckOpen();
    // The position goes no lower than -1. From EOF the step leads back to the last row.
    if (IsBOF())
        RaiseError(errors::kNoCurrentRecord, kRecordsetSource, kNoCurrentText);
    FinishPendingEdit();
    --m_position;
}

void Recordset::AddNew()
{
    CheckOpen();
    if (!IsUpdatable())
        RaiseError(errors::kFieldNotUpdatable, kRecordsetSource, kNotUpdatableText);
    // The earlier edit must be written while m_changed still describes it, because the marks are
    // reset for the new row below.
    FinishPendingEdit();
    Row row;
    row.values.resize(m_columns.size());
    // A resized vector holds VT_EMPTY values, while a field not yet put is to read as Null.
    for (_variant_t& value : row.values)
        value.vt = VT_NULL;
    row.rowIds.assign(m_tables.size(), 0);
    row.present.assign(m_tables.size(), false);
    // Growing the vector can move the rows, so no Row reference may be kept across this call.
    m_rows.push_back(std::move(row));
    m_positionBeforeAdd = m_position;
    m_position = static_cast<long>(m_rows.size()) - 1;
    m_editMode = adEditAdd;
    m_changed.assign(m_columns.size(), false);
}

void Recordset::CancelUpdate()
{
    CheckOpen();
    // The new row is removed and the position restored: with 3 rows and index 1 current, AddNew
    // moves to index 3 and cancelling goes back to 1.
    if (m_editMode == adEditAdd) {
        m_rows.erase(m_rows.begin() + m_position);
        m_position = m_positionBeforeAdd;
    } else if (m_editMode == adEditInProgress) {
        CurrentRow().values = m_savedValues;
    }
    m_editMode = adEditNone;
    m_savedValues.clear();
    m_changed.clear();
}

// Writes the pending edit with one statement per touched table. If one fails, the mode, values and
// change marks remain, so the caller can correct a value and call Update again.
void Recordset::Update()
{
    CheckOpen();
    if (m_editMode == adEditNone)
        return;
    std::lock_guard<std::recursive_mutex> guard(m_connection->m_lock);
    sqlite3* db = m_connection->HandleLocked();
    Row& row = CurrentRow();

    // Per table, the changed columns by their name in the table (a later field wins).
    std::vector<std::vector<size_t>> changedByTable(m_tables.size());
    for (size_t i = 0; i < m_columns.size(); ++i) {
        if (!m_changed[i])
            continue;
        // If fields 0 and 2 both come from column x and both were changed, 2 replaces 0 in the
        // list, so x appears once in the statement.
        auto& list = changedByTable[static_cast<size_t>(m_columns[i].table)];
        for (auto it = list.begin(); it != list.end(); ++it)
            if (SameText(m_columns[*it].origin, m_columns[i].origin)) {
                list.erase(it);
                break;
            }
        list.push_back(i);
    }
    std::vector<bool> touched(m_tables.size(), false);
    size_t touchedCount = 0;
    for (size_t t = 0; t < m_tables.size(); ++t)
        if (!changedByTable[t].empty()) {
            touched[t] = true;
            ++touchedCount;
        }
    if (m_editMode == adEditAdd && touchedCount == 0 && m_tables.size() == 1) {
        touched[0] = true;  // a new row with every column at its default
        touchedCount = 1;
    }

    // Several tables change together or not at all.
    const bool savepoint = touchedCount > 1;
    // Unlike begin, a savepoint also works inside a transaction that is already open on the
    // connection. A single statement is atomic by itself and needs none.
    if (savepoint && sqlite3_exec(db, "savepoint vorna_update", nullptr, nullptr, nullptr) != SQLITE_OK)
        RaiseEngineError(db);
    // Inserts record their new rowids as the loop goes on. If a later table fails, those records
    // are rolled back and their ids must not stay in the row.
    const std::vector<sqlite3_int64> rowIdsBefore = row.rowIds;
    const std::vector<bool> presentBefore = row.present;
    try {
        for (size_t t = 0; t < m_tables.size(); ++t) {
            if (!touched[t])
                continue;
            const std::vector<size_t>& changed = changedByTable[t];
            std::wstring sql;
            if (m_editMode == adEditAdd) {
                sql = L"insert into " + QuoteIdentifier(m_tables[t].name);
                if (changed.empty()) {
                    sql += L" default values";
                } else {
                    std::wstring names, marks;
                    for (size_t i : changed) {
                        names += (names.empty() ? L"" : L", ") + QuoteIdentifier(m_columns[i].origin);
                        marks += marks.empty() ? L"?" : L", ?";
                    }
                    sql += L" (" + names + L") values (" + marks + L")";
                }
            } else {
                sql = L"update " + QuoteIdentifier(m_tables[t].name) + L" set ";
                for (size_t k = 0; k < changed.size(); ++k)
                    sql += (k ? L", " : L"") + QuoteIdentifier(m_columns[changed[k]].origin) + L" = ?";
                sql += L" where rowid = ?";
            }
            // Lives for one pass of the loop, so it is finalized before the savepoint is released
            // or rolled back.
            Statement statement(Prepare(db, sql));
            int parameter = 1;
            for (size_t i : changed)
                BindValue(statement.get(), parameter++, row.values[i]);
            // The values took parameters 1 to n, so parameter now stands at n + 1, the mark after
            // "where rowid =".
            if (m_editMode != adEditAdd &&
                sqlite3_bind_int64(statement.get(), parameter, row.rowIds[t]) != SQLITE_OK)
                RaiseEngineError(db);
            StepToEnd(db, statement.get());
            if (m_editMode == adEditAdd) {
                // Has to be read before the next insert on this connection replaces it.
                row.rowIds[t] = sqlite3_last_insert_rowid(db);
                row.present[t] = true;
            } else if (sqlite3_changes(db) == 0) {
                RaiseError(errors::kEngine, kEngineSource,
                           L"Row cannot be located for updating. Some values may have been changed since it was last read.");
            }
        }
        if (savepoint && sqlite3_exec(db, "release vorna_update", nullptr, nullptr, nullptr) != SQLITE_OK)
            RaiseEngineError(db);
    } catch (...) {
        // "rollback to" undoes the changes but leaves the savepoint in place; the release then
        // removes it.
        if (savepoint)
            sqlite3_exec(db, "rollback to vorna_update; release vorna_update", nullptr, nullptr, nullptr);
        row.rowIds = rowIdsBefore;
        row.present = presentBefore;
        throw;  // the edit stays pending: the caller cancels or corrects it
    }
    ReloadRow(db, row, touched);
    m_editMode = adEditNone;
    m_savedValues.clear();
    m_changed.clear();
}

// Reads only the touched tables; fields of the others keep the values they have.
void Recordset::ReloadRow(sqlite3* db, Row& row, const std::vector<bool>& tables)
{
    // Read back what the database stored, keys it assigned included. The row is written
    // already: a failing read leaves the values as they were put.
    for (size_t t = 0; t < m_tables.size(); ++t) {
        if (!tables[t] || !row.present[t])
            continue;
        std::vector<size_t> columns;
        std::wstring names;
        for (size_t i = 0; i < m_columns.size(); ++i)
            if (m_columns[i].table == static_cast<int>(t)) {
                // Ties the select list to the fields: if the table supplies fields 0 and 2, result
                // column 1 goes into values[2].
                columns.push_back(i);
                names += (names.empty() ? L"" : L", ") + QuoteIdentifier(m_columns[i].origin);
            }
        std::wstring sql = L"select " + names + L" from " + QuoteIdentifier(m_tables[t].name) + L" where rowid = ?";
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare16_v2(db, sql.c_str(), static_cast<int>(sql.size() * sizeof(wchar_t)), &raw, nullptr) !=
            SQLITE_OK) {
            sqlite3_finalize(raw);
            continue;
        }
        Statement statement(raw);
        sqlite3_bind_int64(raw, 1, row.rowIds[t]);
        if (sqlite3_step(raw) == SQLITE_ROW)
            for (size_t k = 0; k < columns.size(); ++k)
                row.values[columns[k]] = ReadValue(raw, static_cast<int>(k), m_columns[columns[k]].kind);
    }
}

}  // namespace ado
