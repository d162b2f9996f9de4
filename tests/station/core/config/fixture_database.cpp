/*
 * Creates the fixture file on the first Get() and opens it twice, first directly with SQLite and
 * then through the station's UDataBase. Exec, Text and what builds on them use the direct handle.
 * A failed open, or a failed statement in Exec, is reported as a test failure and the code goes
 * on, so a test has to ask IsOpen() itself. LoadDemoData empties the tables and fills them from a
 * second file attached for the copy.
 */
#include "fixture_database.h"

#include "DbFixture.h"
#include "database/AdoDatabase.h"
#include "files/Files.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>

namespace
{
// Clear and LoadDemoData both go through this list; a table left out would keep its rows from test
// to test and miss the demo rows.
const char* const kTables[] = {"vrx_task",     "vrx_probe", "vrx_calibration", "vrx_calibration_test",
                               "vrx_material", "vrx_disp",  "vrx_agc",         "vrx_user",
                               "vrx_last_account"};
}

std::string Utf8(const CString& text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.GetString(), text.GetLength(), NULL, 0,
                                         NULL, NULL);
    std::string out(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.GetString(), text.GetLength(), &out[0], size, NULL, NULL);
    return out;
}

CString Wide(const std::string& utf8)
{
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                         NULL, 0);
    CString out;
    if (size > 0)
    {
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                            out.GetBuffer(size), size);
        // The conversion gets an explicit length and writes no terminator, so the length has to be
        // given here too.
        out.ReleaseBuffer(size);
    }
    return out;
}

FixtureDatabase& FixtureDatabase::Get()
{
    static FixtureDatabase fixture;
    return fixture;
}

FixtureDatabase::FixtureDatabase()
{
    // Beside the program, under a fixed name: the shared connection keeps it open
    // until the process ends, and the next run replaces it.
    const CString path = GetExeDir() + L"\\test_station_config.mdb";
    dbfixture::CreateDatabaseFile(path.GetString());
    if (sqlite3_open_v2(Utf8(path).c_str(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
    {
        ADD_FAILURE() << "cannot open the fixture database";
        return;
    }
    // Two connections share the file: a lock held by the other is waited for, up to 5 s, instead
    // of failing at once.
    sqlite3_busy_timeout(m_db, 5000);
    m_opened = UDataBase::GetInstance()->Open(
                   (L"Provider=Microsoft.Jet.OLEDB.4.0; Data Source=" + path).GetString()) != 0;
    if (!m_opened)
        ADD_FAILURE() << "the station cannot open the fixture database";
}

void FixtureDatabase::Clear()
{
    for (const char* table : kTables)
        Exec(std::string("delete from ") + table);
}

void FixtureDatabase::Exec(const std::string& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK)
    {
        ADD_FAILURE() << "fixture statement failed: " << (error ? error : "") << "\n" << sql;
        sqlite3_free(error);
    }
}

std::string FixtureDatabase::Text(const std::string& sql)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        return "<error>";
    std::string value;
    // sqlite3_column_text gives a null pointer for NULL, which a std::string can't take.
    if (sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_type(statement, 0) != SQLITE_NULL)
        value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    return value;
}

void FixtureDatabase::LoadDemoData()
{
    Clear();
    Exec("attach database '" + Utf8(GetExeDir() + L"\\test_station_config_demo.mdb") + "' as demo");
    // select * matches columns by position, so each table needs the same column order in both
    // files.
    for (const char* table : kTables)
        Exec(std::string("insert into main.") + table + " select * from demo." + table);
    Exec("detach database demo");
}

CString FixtureDatabase::DemoPassword(const std::string& account)
{
    // Lines of the form "  account operator   password abcdefghjkmn".
    std::ifstream file(Utf8(GetExeDir() + L"\\test_station_config_demo_passwords.txt").c_str());
    std::string word, name, password;
    // The second read into word swallows the label "password", so the word after it is the
    // password.
    while (file >> word)
        if (word == "account" && file >> name >> word >> password && name == account)
            return Wide(password);
    return CString();
}

long long FixtureDatabase::Integer(const std::string& sql)
{
    // "" and "<error>" both become 0, so a count of 0 doesn't tell an empty table from a failed
    // query.
    return std::atoll(Text(sql).c_str());
}
