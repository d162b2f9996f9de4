// A config.mdb built by the tests from the station's schema, opened once as the
// shared connection. A second, direct handle seeds rows and checks what the
// station wrote, independently of the code under test.
#ifndef VORNA_TESTS_STATION_CORE_CONFIG_FIXTURE_DATABASE_H
#define VORNA_TESTS_STATION_CORE_CONFIG_FIXTURE_DATABASE_H

#include <afx.h>

#include <string>

class FixtureDatabase
{
public:
    // The fixture, created and opened on first use.
    static FixtureDatabase& Get();

    // Empties every table, so each test starts from the empty database.
    void Clear();
    // Runs statements directly; fails the test when they fail.
    void Exec(const std::string& sql);
    // First column of the first row ("" for NULL or no row; "<error>" on failure).
    std::string Text(const std::string& sql);
    long long Integer(const std::string& sql);
    // Copies every row of the demo database made by the demo generator.
    void LoadDemoData();
    // The generated password of a demo account ("" when unknown).
    static CString DemoPassword(const std::string& account);

    bool IsOpen() const { return m_opened; }

private:
    FixtureDatabase();
    struct sqlite3* m_db = nullptr;
    bool m_opened = false;
};

// Wide text as UTF-8 and back, for comparing with what the direct handle reads.
std::string Utf8(const CString& text);
CString Wide(const std::string& utf8);

#endif  // VORNA_TESTS_STATION_CORE_CONFIG_FIXTURE_DATABASE_H
