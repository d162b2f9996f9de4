// The station's database access: a connection wrapper, a recordset wrapper and the
// process-wide owner of the one connection to config.mdb. Errors never leave these
// classes: they are kept as text in the wrapper and turned into a false or zero result.
#ifndef VORNA_STATION_CORE_DATABASE_ADODATABASE_H
#define VORNA_STATION_CORE_DATABASE_ADODATABASE_H

#include <afx.h>

#include <atomic>
#include <mutex>

namespace ado {
class Connection;
class Recordset;
class Command;
}

// ADO's connect-mode value for write access.
constexpr long kAdoModeWrite = 2;

// The one shared way to put a text value into a statement: doubles every apostrophe,
// so the value can sit between the statement's own quotes ('%s') and stays one value.
//   sql.Format(_T("select ... where cu_name='%s'"), (LPCTSTR)SqlEscape(name));
CString SqlEscape(const CString& text);

class CADODatabase {
public:
    CADODatabase();
    virtual ~CADODatabase();

    // Opens the connection (closing an open one first); a non-empty text replaces the
    // stored connection text. False on an error, whose text GetLastErrorString gives.
    BOOL Open(LPCTSTR connection = _T(""), LPCTSTR user = _T(""), LPCTSTR password = _T(""));
    void Close();
    BOOL IsOpen() const;

    // Statements between BeginTrans and CommitTrans take effect together;
    // RollbackTrans undoes them. FALSE on an error (GetLastErrorString), also when no
    // transaction is open or one is open already.
    BOOL BeginTrans();
    BOOL CommitTrans();
    BOOL RollbackTrans();

    // ADO connect mode used by the next Open (kAdoModeWrite...).
    void SetConnectionMode(long mode);
    void SetConnectionString(LPCTSTR connection) { m_connectionText = connection; }
    CString GetConnectionString() const { return m_connectionText; }

    CString GetLastErrorString() const { return m_lastError; }
    CString GetErrorDescription() const { return m_errorDescription; }
    DWORD GetLastError() const { return m_lastErrorCode; }

    // The engine connection recordsets open on; null when it could not be created.
    ado::Connection* GetActiveConnection() const { return m_connection; }

private:
    CADODatabase(const CADODatabase&) = delete;
    CADODatabase& operator=(const CADODatabase&) = delete;

    void RecordError(unsigned long code, const CString& meaning, const CString& source,
                     const CString& description);
    BOOL ExecuteControl(const wchar_t* statement);

    ado::Connection* m_connection;
    CString m_connectionText;
    CString m_lastError;
    CString m_errorDescription;
    DWORD m_lastErrorCode;
    bool m_comInitialised;
};

class CADORecordset {
public:
    enum EditStatus { dbEditNone = 0, dbEditNew = 1, dbEdit = 2 };

    CADORecordset();
    virtual ~CADORecordset();

    // Opens a statement (or a bare table name) on the connection with a static client
    // cursor; an empty statement re-opens the previous one.
    BOOL Open(ado::Connection* connection, LPCTSTR statement = _T(""));
    void Close();
    BOOL IsOpen() const;

    BOOL IsEOF() const;
    BOOL IsBOF() const;
    void MoveFirst();
    void MoveNext();
    long GetRecordCount();

    BOOL GetFieldValue(LPCTSTR column, int& value);
    BOOL GetFieldValue(LPCTSTR column, double& value);
    BOOL GetFieldValue(LPCTSTR column, CString& value, CString dateFormat = _T(""));

    // Only while editing or adding (Edit/AddNew); an empty text stores NULL.
    BOOL SetFieldValue(LPCTSTR column, int value);
    BOOL SetFieldValue(LPCTSTR column, unsigned long value);
    BOOL SetFieldValue(LPCTSTR column, double value);
    BOOL SetFieldValue(LPCTSTR column, CString value);

    void Edit();
    BOOL AddNew();
    // Writes the edited or added row; a new row's key reads back afterwards.
    BOOL Update();
    void CancelUpdate();
    int GetEditStatus() const { return m_editStatus; }

    CString GetQuery() const { return m_query; }
    CString GetLastErrorString() const { return m_lastError; }
    DWORD GetLastError() const { return m_lastErrorCode; }

private:
    CADORecordset(const CADORecordset&) = delete;
    CADORecordset& operator=(const CADORecordset&) = delete;

    void RecordError(unsigned long code, const CString& meaning, const CString& source,
                     const CString& description);
    void RecordInvalidPointer();

    ado::Recordset* m_recordset;
    ado::Command* m_command;
    ado::Connection* m_connection;
    int m_editStatus;
    CString m_lastError;
    DWORD m_lastErrorCode;
    CString m_query;
};

// All or nothing on one connection: the statements run between its construction and
// Commit take effect together; without Commit (an error on the way) they are undone
// when it goes.
//   CDbTransaction transaction(UDataBase::GetInstance()->GetConnection());
//   if (!transaction.IsActive() || !Write... || !transaction.Commit()) report;
class CDbTransaction {
public:
    explicit CDbTransaction(CADODatabase* database);
    ~CDbTransaction();
    bool IsActive() const { return m_active; }
    // True when the statements were made permanent.
    bool Commit();

private:
    CDbTransaction(const CDbTransaction&) = delete;
    CDbTransaction& operator=(const CDbTransaction&) = delete;

    CADODatabase* m_database;
    bool m_active;
};

// Owner of the one connection to config.mdb, shared by every thread of the station.
class UDataBase {
public:
    static UDataBase* GetInstance();
    virtual ~UDataBase();

    // Opens the shared connection once; 0 when one exists already or the open fails.
    BOOL Open(LPCTSTR connection);
    // Opens the recordset with the statement on the shared connection; 0 without one.
    BOOL Query(CADORecordset* recordset, LPCTSTR statement);

    // One user of the shared connection at a time, across threads: a thread that runs
    // a statement and works on its recordset (or a transaction) holds this for the
    // whole of it. The same thread may take it again; Query takes it while it opens.
    std::unique_lock<std::recursive_mutex> LockUse() { return std::unique_lock<std::recursive_mutex>(m_useLock); }

    // The connection's wrapper (its last error text), null before a successful Open.
    CADODatabase* GetConnection() const { return m_connection.load(); }

    static UDataBase* s_pInstance;

protected:
    UDataBase();

private:
    UDataBase(const UDataBase&) = delete;
    UDataBase& operator=(const UDataBase&) = delete;

    // Set once by Open and read by every querying thread.
    std::atomic<CADODatabase*> m_connection;
    std::mutex m_openLock;
    std::recursive_mutex m_useLock;
};

#endif  // VORNA_STATION_CORE_DATABASE_ADODATABASE_H
