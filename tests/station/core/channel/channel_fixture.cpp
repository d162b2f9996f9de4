/*
 * Builds a new database file from the schema through SQLite, then has the station open the same
 * file, so that tests can seed and read rows beside the station's own connection. This happens
 * once, at the first Get(); a failure is reported to the running test and leaves IsOpen() false.
 * Tests share the one database, so each calls Clear() before it inserts its rows. The text helpers
 * serve the paths here and the log checks of the tests.
 */
#include "channel_fixture.h"

#include "database/AdoDatabase.h"
#include "files/Files.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <sstream>

CString Wide(const std::string& utf8)
{
    // The length is passed explicitly, so the size counts no terminator. Empty input gives 0 and
    // an empty result.
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), NULL, 0);
    CString out;
    if (size > 0)
    {
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.GetBuffer(size), size);
        out.ReleaseBuffer(size);
    }
    return out;
}

std::string Narrow(const CString& text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.GetString(), text.GetLength(), NULL, 0, NULL, NULL);
    std::string out(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.GetString(), text.GetLength(), &out[0], size, NULL, NULL);
    return out;
}

CString ReadDatedFile(const CString& path)
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    const int slash = path.ReverseFind(L'\\');
    CString dated;
    // Without a backslash slash is -1: the folder part is then empty and the whole path follows
    // the date.
    dated.Format(L"%s%04d-%02d-%02d-%s", path.Left(slash + 1).GetString(), now.wYear, now.wMonth, now.wDay,
                 path.Mid(slash + 1).GetString());
    // Write sharing lets the file be read while its writer still holds it open.
    HANDLE file = CreateFileW(dated.GetString(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                              OPEN_EXISTING, 0, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return L"<missing>";
    std::vector<char> bytes(GetFileSize(file, NULL));
    DWORD read = 0;
    if (!bytes.empty())
        ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, NULL);
    CloseHandle(file);
    if (read < 2 || static_cast<unsigned char>(bytes[0]) != 0xFF || static_cast<unsigned char>(bytes[1]) != 0xFE)
        return L"<no mark>";
    // The two mark bytes are skipped and the rest halved: 10 bytes read give 4 characters.
    return CString(reinterpret_cast<const wchar_t*>(bytes.data() + 2), static_cast<int>((read - 2) / 2));
}

ChannelDatabase& ChannelDatabase::Get()
{
    static ChannelDatabase database;
    return database;
}

ChannelDatabase::ChannelDatabase()
{
    const CString folder = GetExeDir();
    const CString path = folder + L"\\test_station_channel.mdb";
    // A file left by an earlier run would already hold the tables and rows, so it goes before the
    // schema is run.
    DeleteFileW(path.GetString());
    std::ifstream schemaFile(Narrow(folder + L"\\test_station_channel_schema.sql").c_str(), std::ios::binary);
    std::stringstream schema;
    schema << schemaFile.rdbuf();
    if (schema.str().empty())
    {
        ADD_FAILURE() << "schema file missing next to the test program";
        return;
    }
    if (sqlite3_open_v2(Narrow(path).c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK)
    {
        ADD_FAILURE() << "cannot create the database";
        return;
    }
    // The station opens this file too; a statement that meets its lock waits up to five seconds
    // before it fails.
    sqlite3_busy_timeout(m_db, 5000);
    Exec(schema.str());
    m_opened =
        UDataBase::GetInstance()->Open((L"Provider=Microsoft.Jet.OLEDB.4.0; Data Source=" + path).GetString()) != 0;
    if (!m_opened)
        ADD_FAILURE() << "the station cannot open the database";
}

void ChannelDatabase::Clear()
{
    for (const char* table : {"vrx_task", "vrx_probe", "vrx_calibration", "vrx_calibration_test", "vrx_material"})
        Exec(std::string("delete from ") + table);
}

void ChannelDatabase::Exec(const std::string& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK)
    {
        ADD_FAILURE() << "statement failed: " << (error ? error : "") << "\n" << sql;
        sqlite3_free(error);
    }
}

double ChannelDatabase::Real(const std::string& sql)
{
    sqlite3_stmt* statement = nullptr;
    // Returned when the statement does not compile or yields no row. A NULL column reads as 0.0
    // instead.
    double value = -999.0;
    if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        return value;
    if (sqlite3_step(statement) == SQLITE_ROW)
        value = sqlite3_column_double(statement, 0);
    sqlite3_finalize(statement);
    return value;
}
