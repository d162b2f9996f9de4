// A small ADO-like data access layer over SQLite: Connection, Recordset with Fields,
// Command. Names and values follow ADO's so that code written against ADO reads the
// same. Errors are raised as _com_error carrying an error object with code, source
// and description, as an ADO call through COM would.
//
// One Connection may be used by several threads: every use of the engine connection is
// serialised by the connection's lock. A Recordset itself belongs to one thread.
#ifndef VORNA_PLATFORM_ADO_INCLUDE_ADO_ADO_H
#define VORNA_PLATFORM_ADO_INCLUDE_ADO_ADO_H

#include <windows.h>
#include <comdef.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct sqlite3;

namespace ado {

enum ObjectStateEnum : long { adStateClosed = 0, adStateOpen = 1 };
enum CursorTypeEnum : long {
    adOpenUnspecified = -1, adOpenForwardOnly = 0, adOpenKeyset = 1, adOpenDynamic = 2, adOpenStatic = 3
};
enum CursorLocationEnum : long { adUseServer = 2, adUseClient = 3 };
enum LockTypeEnum : long {
    adLockUnspecified = -1, adLockReadOnly = 1, adLockPessimistic = 2, adLockOptimistic = 3,
    adLockBatchOptimistic = 4
};
enum CommandTypeEnum : long { adCmdText = 1, adCmdTable = 2, adCmdUnknown = 8 };
enum ConnectModeEnum : long { adModeUnknown = 0, adModeRead = 1, adModeWrite = 2, adModeReadWrite = 3 };
enum EditModeEnum : long { adEditNone = 0, adEditInProgress = 1, adEditAdd = 2 };
enum DataTypeEnum : long {
    adEmpty = 0, adInteger = 3, adDouble = 5, adDate = 7, adBoolean = 11, adVariant = 12,
    adBigInt = 20, adVarWChar = 202, adLongVarBinary = 205
};

// ADO's error values, as the HRESULTs its calls fail with.
namespace errors {
constexpr HRESULT kItemNotFound = static_cast<HRESULT>(0x800A0CC1);      // 3265
constexpr HRESULT kNoCurrentRecord = static_cast<HRESULT>(0x800A0BCD);   // 3021
constexpr HRESULT kObjectClosed = static_cast<HRESULT>(0x800A0E78);      // 3704
constexpr HRESULT kObjectOpen = static_cast<HRESULT>(0x800A0E79);        // 3705
constexpr HRESULT kProviderNotFound = static_cast<HRESULT>(0x800A0E7A);  // 3706
constexpr HRESULT kInvalidConnection = static_cast<HRESULT>(0x800A0E7D); // 3709
// 3251: also what writing to a result that cannot be written back raises.
constexpr HRESULT kFieldNotUpdatable = static_cast<HRESULT>(0x800A0CB3);
constexpr HRESULT kDataConversion = static_cast<HRESULT>(0x800A0D5D);    // 3421
constexpr HRESULT kEngine = E_FAIL;  // the database engine refused the statement or file
}

class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // "Provider=Microsoft.Jet.OLEDB.4.0; Data Source=<file>" (also ACE). The file must
    // exist: opening never creates a database.
    void Open(const std::wstring& connectionString = L"", const std::wstring& user = L"",
              const std::wstring& password = L"");
    void Close();
    long GetState() const;

    long GetMode() const { return m_mode; }
    void PutMode(long mode);
    std::wstring GetConnectionString() const { return m_connectionString; }
    void PutConnectionString(const std::wstring& text);

    // Runs one statement that returns no rows; gives the number of rows changed.
    long Execute(const std::wstring& statement);

private:
    friend class Recordset;
    friend class Command;
    sqlite3* HandleLocked() const;  // throws when closed; call with m_lock held

    mutable std::recursive_mutex m_lock;
    sqlite3* m_db = nullptr;
    long m_mode = adModeUnknown;
    std::wstring m_connectionString;
};

class Recordset;

class Field {
public:
    const std::wstring& GetName() const;
    DataTypeEnum GetType() const;
    // The value in the current row (VT_NULL for NULL); fails at BOF/EOF.
    _variant_t GetValue() const;
    // Changes the current row's value; starts an edit when none is in progress.
    void PutValue(const _variant_t& value);
    _variant_t GetOriginalValue() const;

private:
    friend class Recordset;
    Field(Recordset* owner, long index) : m_owner(owner), m_index(index) {}
    Recordset* m_owner;
    long m_index;
};

class Fields {
public:
    long GetCount() const { return static_cast<long>(m_items.size()); }
    Field& GetItem(long index);
    Field& GetItem(const std::wstring& name);  // case-insensitive, as ADO

private:
    friend class Recordset;
    std::vector<std::unique_ptr<Field>> m_items;
};

class Recordset {
public:
    Recordset();
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    long GetCursorType() const { return m_cursorType; }
    void PutCursorType(long type);
    long GetCursorLocation() const { return m_cursorLocation; }
    void PutCursorLocation(long location);

    // Runs the statement (or a bare table name) and fetches the whole result into a
    // static client cursor. "select top n ..." is accepted. A statement that returns
    // no rows is run and leaves the recordset closed.
    void Open(const std::wstring& source, Connection* connection, long cursorType = adOpenStatic,
              long lockType = adLockOptimistic, long options = adCmdUnknown);
    void Close();
    long GetState() const { return m_open ? adStateOpen : adStateClosed; }
    const std::wstring& GetSource() const { return m_source; }

    bool IsEOF() const;
    bool IsBOF() const;
    long GetRecordCount() const;
    long GetAbsolutePosition() const;  // 1-based; ADO's adPosBOF (-2) / adPosEOF (-3) at the ends
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();

    Fields& GetFields();
    // Whether rows of this result can be changed and added: every field comes from a
    // base table whose rows the layer can identify.
    bool IsUpdatable() const;

    void AddNew();
    void Update();
    void CancelUpdate();
    long GetEditMode() const { return m_editMode; }

private:
    friend class Field;
    struct Column;
    struct Table;
    struct Row;

    void CheckOpen() const;
    void CheckCurrent() const;
    Row& CurrentRow();
    const Row& CurrentRow() const;
    void Fetch(sqlite3* db, const std::wstring& statement);
    void ReloadRow(sqlite3* db, Row& row, const std::vector<bool>& tables);
    void FinishPendingEdit();
    void Reset();

    long m_cursorType = adOpenForwardOnly;
    long m_cursorLocation = adUseServer;
    long m_lockType = adLockReadOnly;
    bool m_open = false;
    std::wstring m_source;
    Connection* m_connection = nullptr;
    std::vector<Column> m_columns;
    std::vector<Table> m_tables;
    std::vector<Row> m_rows;
    long m_position = 0;  // index into m_rows; -1 BOF, size() EOF
    long m_editMode = adEditNone;
    long m_positionBeforeAdd = 0;
    std::vector<_variant_t> m_savedValues;  // the row as it was before the edit
    std::vector<bool> m_changed;            // fields put since the edit began
    bool m_rowIdsKnown = false;             // rows carry their base tables' rowids
    Fields m_fields;
};

// Kept for code written against ADO's object set; runs statements on its connection.
class Command {
public:
    void PutActiveConnection(Connection* connection) { m_connection = connection; }
    Connection* GetActiveConnection() const { return m_connection; }
    void PutCommandText(const std::wstring& text) { m_text = text; }
    const std::wstring& GetCommandText() const { return m_text; }
    long Execute();

private:
    Connection* m_connection = nullptr;
    std::wstring m_text;
};

}  // namespace ado

#endif  // VORNA_PLATFORM_ADO_INCLUDE_ADO_ADO_H
