// The station's database wrappers over the shared connection: opening, reading with the
// wrappers' conversions, writing (also through joins), errors kept as text, the shared
// connection used from two threads, and text values put into statements safely.
#include "database/AdoDatabase.h"

#include "DbFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace {

// A fresh, separate owner of a connection per test (the station uses the one instance).
class TestDataBase : public UDataBase {
public:
    // Public, so that a test can build its own object and destroy it when the test ends.
    TestDataBase() = default;
};

// The tests act through m_db and check the result through Scalar, which goes to the file by its
// path instead of through m_db. A passing check therefore shows that the data reached the
// database, not just the recordset.
class DatabaseAccessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_path = dbfixture::CreateDatabase(L"station-db");
        // The tests rely on the keys that follow from this order: probes 1 and 2, users 1 and 2,
        // tasks 1 (channel 0) and 2 (channel 1), and calibrations 1 (three points) and 2 (one
        // point). Insert new rows after the existing ones of a table, and check the tests that
        // count rows.
        dbfixture::Exec(m_path,
            "insert into vrx_material (cm_code, cm_name) values ('Q235', 'steel');"
            "insert into vrx_probe (cp_name, cp_type, cp_com) values ('gamma 1', 0, 'COM1,9600');"
            "insert into vrx_probe (cp_name, cp_type, cp_com) values ('xray 2', 1, 'COM2,9600');"
            "insert into vrx_user (cu_name, cu_pwd, cu_tel) values ('op', 'secret', '123');"
            "insert into vrx_user (cu_name, cu_pwd, cu_tel) values ('O''Brien', 'it''s me', null);"
            "insert into vrx_task (ct_channel, ct_cp_id, ct_cu_id, ct_cm_id, ct_status, ct_sn, ct_dream_distance)"
            "  values (0, 1, 1, -1, 0, 'SN-1', 2.5);"
            "insert into vrx_task (ct_channel, ct_cp_id, ct_cu_id, ct_cm_id, ct_status, ct_sn, ct_dream_distance)"
            "  values (1, 2, 1, -1, 0, 'SN-2', 3.5);"
            "insert into vrx_calibration (cc_channel, cc_cm_id, cc_zero, cc_mf) values (0, -1, 8.0, 1.0);"
            "insert into vrx_calibration (cc_channel, cc_cm_id, cc_zero, cc_mf) values (1, -1, 7.0, 1.0);"
            "insert into vrx_calibration_test values (1, 0.0, 8.0);"
            "insert into vrx_calibration_test values (1, 1.0, 6.0);"
            "insert into vrx_calibration_test values (1, 2.0, 4.0);"
            "insert into vrx_calibration_test values (2, 0.0, 7.0);"
            "create table stamps (id integer primary key, at datetime);"
            "insert into stamps (at) values ('2026-03-05 14:07:09');"
            "create table strict_names (id integer primary key autoincrement, name text not null);");
        m_connection = dbfixture::ConnectionString(m_path);
        m_db.reset(new TestDataBase());
        ASSERT_TRUE(m_db->Open(m_connection.c_str()));
    }
    void TearDown() override
    {
        m_db.reset();  // closes the file so it can be removed
        dbfixture::DeleteDatabase(m_path);
    }
    // Gives the value as text, with a NULL shown as <null>, so the expected values are strings
    // such as "2.5".
    std::string Scalar(const std::string& sql) { return dbfixture::Scalar(m_path, sql); }
    BOOL Query(CADORecordset& recordset, LPCTSTR statement) { return m_db->Query(&recordset, statement); }

    std::wstring m_path;
    std::wstring m_connection;
    std::unique_ptr<TestDataBase> m_db;
};

TEST(UDataBaseTest, QueriesOnlyAfterOneSuccessfulOpen)
{
    std::wstring path = dbfixture::CreateDatabase(L"udatabase");
    std::wstring missing = path + L".missing";
    {
        TestDataBase db;
        CADORecordset recordset;
        // Before a successful Open, a query fails with FALSE and leaves the recordset closed.
        EXPECT_FALSE(db.Query(&recordset, _T("select * from vrx_user")));
        EXPECT_FALSE(recordset.IsOpen());

        // A failed Open leaves no connection behind, so the same object can be opened again with a
        // good path, as happens below.
        EXPECT_FALSE(db.Open(dbfixture::ConnectionString(missing).c_str()));
        EXPECT_EQ(nullptr, db.GetConnection());
        // A wrong path must be reported as an error and not turned into a new empty database.
        EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(missing.c_str())) << "opening created the file";

        ASSERT_TRUE(db.Open(dbfixture::ConnectionString(path).c_str()));
        CADODatabase* first = db.GetConnection();
        // A second Open is refused even for the same file. The pointer check after it shows that
        // the first connection stays in place, so recordsets that use it keep working.
        EXPECT_FALSE(db.Open(dbfixture::ConnectionString(path).c_str()));
        EXPECT_EQ(first, db.GetConnection());
        EXPECT_TRUE(db.Query(&recordset, _T("select * from vrx_user")));
        EXPECT_TRUE(recordset.IsOpen());
        recordset.Close();
    }
    // The inner block has ended by now, so db has released the file and it can be deleted.
    dbfixture::DeleteDatabase(path);
    EXPECT_EQ(UDataBase::GetInstance(), UDataBase::GetInstance());
    EXPECT_EQ(UDataBase::s_pInstance, UDataBase::GetInstance());
}

TEST(CADODatabaseTest, KeepsTheErrorTextOfAFailedOpen)
{
    CADODatabase database;
    CString connection = _T("Provider=Microsoft.Jet.OLEDB.4.0; Data Source=C:\\nowhere\\config.mdb");
    EXPECT_FALSE(database.Open(connection));
    // E_FAIL is 0x80004005, the same code that the error text shows in hex.
    EXPECT_EQ(static_cast<DWORD>(E_FAIL), database.GetLastError());
    CString expectedStart = _T("Connection String = ") + connection + _T("\nCADODataBase Error\n\tCode = 80004005\n\tCode meaning = ");
    // Find returning 0 means the text begins with the expected part. What follows "Code meaning =
    // " is left open here, and the description is checked separately.
    EXPECT_EQ(0, database.GetLastErrorString().Find(expectedStart)) << database.GetLastErrorString().GetString();
    EXPECT_NE(-1, database.GetLastErrorString().Find(_T("\n\tDescription = Could not find file 'C:\\nowhere\\config.mdb'.\n")));
    EXPECT_EQ(_T("Could not find file 'C:\\nowhere\\config.mdb'."), database.GetErrorDescription());
}

TEST_F(DatabaseAccessTest, KeepsTheErrorTextOfAFailedStatement)
{
    CADORecordset recordset;
    // The two leading blanks are there on purpose: GetQuery and the error text must both show the
    // statement without them.
    EXPECT_FALSE(Query(recordset, _T("  select * from nowhere")));
    EXPECT_EQ(_T("select * from nowhere"), recordset.GetQuery());
    EXPECT_EQ(static_cast<DWORD>(E_FAIL), recordset.GetLastError());
    EXPECT_EQ(0, recordset.GetLastErrorString().Find(_T("Query = select * from nowhere\nCADORecordset Error\n\tCode = 80004005\n")));
    EXPECT_NE(-1, recordset.GetLastErrorString().Find(_T("no such table: nowhere")));
    EXPECT_FALSE(recordset.IsOpen());
    // After a failed query the recordset looks empty: no records and already at the end. A loop on
    // IsEOF then runs zero times.
    EXPECT_EQ(0, recordset.GetRecordCount());
    EXPECT_TRUE(recordset.IsEOF());
}

TEST_F(DatabaseAccessTest, AnEmptyStatementReopensThePreviousOne)
{
    CADORecordset probes;
    ASSERT_TRUE(Query(probes, _T("select * from vrx_probe where cp_type=1")));
    ASSERT_EQ(1, probes.GetRecordCount());
    // Changed in the file behind the recordset's back. Both probes now have type 1, so running the
    // statement again gives 2 rows, while rows kept from the first run would still give 1.
    dbfixture::Exec(m_path, "update vrx_probe set cp_type = 1");
    EXPECT_TRUE(Query(probes, _T("")));
    EXPECT_EQ(_T("select * from vrx_probe where cp_type=1"), probes.GetQuery());
    EXPECT_EQ(2, probes.GetRecordCount()) << "opened again, not kept";
}

TEST_F(DatabaseAccessTest, ReadsEachValueKindWithTheWrappersConversions)
{
    CADORecordset values;
    // One row with a column for each kind of value, so no table is needed. The column names are
    // the keys used in the case tables below.
    ASSERT_TRUE(Query(values, _T("select 2.5 as r, -2.7 as neg, '42abc' as t, null as n, 7 as i, 3000000000 as big")));
    // Fractions are rounded and not cut off: 2.5 gives 3 and -2.7 gives -3. Text gives its leading
    // number, so '42abc' is 42, and NULL gives 0.
    struct IntCase { LPCTSTR column; int expected; } ints[] = {
        {_T("r"), 3}, {_T("neg"), -3}, {_T("t"), 42}, {_T("n"), 0}, {_T("i"), 7},
    };
    for (const IntCase& c : ints) {
        // Starts at -1, which no case expects, so a reader that returns TRUE without setting the
        // value is noticed.
        int value = -1;
        EXPECT_TRUE(values.GetFieldValue(c.column, value)) << c.column;
        EXPECT_EQ(c.expected, value) << c.column;
    }
    struct TextCase { LPCTSTR column; LPCTSTR expected; } texts[] = {
        {_T("r"), _T("2.5")}, {_T("t"), _T("42abc")}, {_T("n"), _T("")}, {_T("i"), _T("7")},
    };
    for (const TextCase& c : texts) {
        // For the NULL column this start value shows that the text is really emptied and not just
        // left alone.
        CString value = _T("untouched");
        EXPECT_TRUE(values.GetFieldValue(c.column, value)) << c.column;
        EXPECT_EQ(CString(c.expected), value) << c.column;
    }
    double number = -1;
    EXPECT_TRUE(values.GetFieldValue(_T("n"), number));
    EXPECT_EQ(0.0, number);
    // 3000000000 is above 2147483647, the largest int, so it is read as a double.
    EXPECT_TRUE(values.GetFieldValue(_T("big"), number));
    EXPECT_EQ(3000000000.0, number);

    // A missing column: the int reader gives 0, the others leave their output alone.
    int integer = 5;
    EXPECT_FALSE(values.GetFieldValue(_T("missing"), integer));
    EXPECT_EQ(0, integer);
    CString text = _T("kept");
    EXPECT_FALSE(values.GetFieldValue(_T("missing"), text));
    EXPECT_EQ(_T("kept"), text);
    // A failed read also leaves its error text on the recordset, so a caller can tell a missing
    // column from a NULL one, which reads with TRUE.
    EXPECT_NE(-1, values.GetLastErrorString().Find(_T("Item cannot be found")));
}

TEST_F(DatabaseAccessTest, NullColumnsReadAsEmptyAndZero)
{
    CADORecordset user;
    ASSERT_TRUE(Query(user, _T("select * from vrx_user where cu_id=2")));
    CString tel = _T("x");
    EXPECT_TRUE(user.GetFieldValue(_T("cu_tel"), tel));
    EXPECT_TRUE(tel.IsEmpty());
    CADORecordset probe;
    // The inserted probe rows give no cp_points or cp_period, so both are NULL here. The start
    // values of 9 show that the reads set them to zero.
    ASSERT_TRUE(Query(probe, _T("select cp_points, cp_period from vrx_probe where cp_id=1")));
    int points = 9;
    double period = 9;
    EXPECT_TRUE(probe.GetFieldValue(_T("cp_points"), points));
    EXPECT_TRUE(probe.GetFieldValue(_T("cp_period"), period));
    EXPECT_EQ(0, points);
    EXPECT_EQ(0.0, period);
}

TEST_F(DatabaseAccessTest, FormatsDatesWithTheDefaultOrAGivenFormat)
{
    CADORecordset stamps;
    ASSERT_TRUE(Query(stamps, _T("select * from stamps")));
    CString text;
    // Without a format the date comes out as year-month-day and a 24-hour time, the same form in
    // which it was inserted.
    EXPECT_TRUE(stamps.GetFieldValue(_T("at"), text));
    EXPECT_EQ(_T("2026-03-05 14:07:09"), text);
    EXPECT_TRUE(stamps.GetFieldValue(_T("at"), text, _T("%d.%m.%Y")));
    EXPECT_EQ(_T("05.03.2026"), text);
}

TEST_F(DatabaseAccessTest, WritesOnlyBetweenEditOrAddNewAndUpdate)
{
    CADORecordset task;
    ASSERT_TRUE(Query(task, _T("select ct_id, ct_dream_distance, ct_sn from vrx_task where ct_channel=0")));
    ASSERT_EQ(1, task.GetRecordCount());
    // No Edit or AddNew has been called, so the write is refused. Update still returns TRUE
    // because nothing is pending, so its result alone does not prove that a value was stored.
    EXPECT_FALSE(task.SetFieldValue(_T("ct_dream_distance"), 9.0));
    EXPECT_TRUE(task.Update());
    EXPECT_EQ("2.5", Scalar("select ct_dream_distance from vrx_task where ct_channel = 0"));

    task.Edit();
    EXPECT_TRUE(task.SetFieldValue(_T("ct_dream_distance"), 4.75));
    EXPECT_TRUE(task.SetFieldValue(_T("ct_sn"), CString()));  // empty text: NULL
    EXPECT_TRUE(task.Update());
    // Update ends the edit, so each further change needs its own Edit call.
    EXPECT_EQ(CADORecordset::dbEditNone, task.GetEditStatus());
    task.Close();
    EXPECT_EQ("4.75", Scalar("select ct_dream_distance from vrx_task where ct_channel = 0"));
    EXPECT_EQ("<null>", Scalar("select ct_sn from vrx_task where ct_channel = 0"));
    // The other channel's row keeps 3.5, which shows that the update was limited to the current
    // record.
    EXPECT_EQ("3.5", Scalar("select ct_dream_distance from vrx_task where ct_channel = 1"));
}

TEST_F(DatabaseAccessTest, StoresEachValueTypeOfSetFieldValue)
{
    CADORecordset probes;
    // AddNew needs an open recordset to know the table and its columns. The row that the query
    // returns is not the one being written.
    ASSERT_TRUE(Query(probes, _T("select top 1 * from vrx_probe")));
    ASSERT_TRUE(probes.AddNew());
    EXPECT_TRUE(probes.SetFieldValue(_T("cp_name"), CString(_T("探头 'A'"))));
    EXPECT_TRUE(probes.SetFieldValue(_T("cp_type"), 1));
    // 4000000000 does not fit in a signed 32-bit integer and would turn into -294967296 there, so
    // the unsigned value has to be kept on its way to the database.
    EXPECT_TRUE(probes.SetFieldValue(_T("cp_points"), 4000000000UL));
    EXPECT_TRUE(probes.SetFieldValue(_T("cp_period"), 0.125));
    EXPECT_TRUE(probes.Update());
    // Two probes were inserted in SetUp, so the new row gets key 3. The recordset must stand on
    // the new row after Update for this read to work.
    int key = 0;
    EXPECT_TRUE(probes.GetFieldValue(_T("cp_id"), key));
    EXPECT_EQ(3, key) << "the new row's key reads back after Update";
    EXPECT_EQ("探头 'A'|1|4000000000|0.125",
              Scalar("select cp_name || '|' || cp_type || '|' || cp_points || '|' || cp_period from vrx_probe where cp_id = 3"));
}

TEST_F(DatabaseAccessTest, AFailedUpdateIsCancelledAndReported)
{
    CADORecordset names;
    // The table is empty, so this gives no row, yet AddNew must still work.
    ASSERT_TRUE(Query(names, _T("select top 1 * from strict_names")));
    ASSERT_TRUE(names.AddNew());
    EXPECT_TRUE(names.SetFieldValue(_T("name"), CString()));  // NULL into a NOT NULL column
    // Setting the NULL was accepted above; the column's rule is applied only when the row is
    // written, so the failure shows up here and callers have to check Update.
    EXPECT_FALSE(names.Update());
    // The failed row is dropped: the recordset is out of edit mode and counts no record, so
    // nothing is left over to be written by a later Update.
    EXPECT_EQ(CADORecordset::dbEditNone, names.GetEditStatus());
    EXPECT_NE(-1, names.GetLastErrorString().Find(_T("NOT NULL")));
    EXPECT_EQ(0, names.GetRecordCount());
    EXPECT_EQ("0", Scalar("select count(*) from strict_names"));
}

TEST_F(DatabaseAccessTest, EditsATaskThroughTheThreeTableJoin)
{
    CADORecordset task;
    // Task 2 joined with its probe and user gives one row with the columns of three tables. The
    // edit sets only vrx_task columns, and one of them, ct_cp_id, is part of the join condition
    // itself.
    ASSERT_TRUE(Query(task, _T("select * from vrx_task, vrx_probe,vrx_user where ct_cp_id = cp_id and ct_cu_id = cu_id and ct_id=2")));
    ASSERT_EQ(1, task.GetRecordCount());
    task.Edit();
    EXPECT_TRUE(task.SetFieldValue(_T("ct_cp_id"), 1));
    EXPECT_TRUE(task.SetFieldValue(_T("ct_status"), 2));
    EXPECT_TRUE(task.SetFieldValue(_T("ct_sn"), CString(_T("SN-9"))));
    EXPECT_TRUE(task.SetFieldValue(_T("ct_dest_length"), 1.5));
    EXPECT_TRUE(task.Update());
    task.Close();
    EXPECT_EQ("1|2|SN-9|1.5", Scalar("select ct_cp_id || '|' || ct_status || '|' || ct_sn || '|' || ct_dest_length "
                                     "from vrx_task where ct_id = 2"));
    // Task 1 shares user 1 with the edited task, and now probe 1 too, but must keep its own
    // values.
    EXPECT_EQ("0|SN-1", Scalar("select ct_status || '|' || ct_sn from vrx_task where ct_id = 1"));
}

TEST_F(DatabaseAccessTest, CalibrationRunWritesEachPointVoltageThroughTheJoin)
{
    CADORecordset points;
    // Channel 0 with material -1 is calibration 1, whose points lie at distances 0, 1 and 2.
    ASSERT_TRUE(Query(points, _T("select cct_distance, cct_voltage from vrx_calibration, vrx_calibration_test ")
                              _T("where cc_id = cct_cc_id and cc_channel=0 and cc_cm_id=-1")));
    int written = 0;
    while (!points.IsEOF()) {
        double distance = 0;
        ASSERT_TRUE(points.GetFieldValue(_T("cct_distance"), distance));
        // Needed on every pass, because the Update of the previous point ended the edit.
        points.Edit();
        // Gives 9, 8 and 7 for the distances 0, 1 and 2. The old voltages were 8, 6 and 4, so each
        // point visibly changes and a value written to the wrong point would show.
        EXPECT_TRUE(points.SetFieldValue(_T("cct_voltage"), 9.0 - distance));
        EXPECT_TRUE(points.Update());
        // Moves only after Update, so that the pending value is written to the point it was
        // computed for.
        points.MoveNext();
        ++written;
    }
    EXPECT_EQ(3, written);
    // The inner select sorts by distance so that the joined text has a fixed order to compare
    // with.
    EXPECT_EQ("9.0,8.0,7.0", Scalar("select group_concat(cct_voltage) from "
                                    "(select cct_voltage from vrx_calibration_test where cct_cc_id = 1 order by cct_distance)"));
    // The point of calibration 2 also has distance 0 but belongs to channel 1, so it must keep its
    // 7.0.
    EXPECT_EQ("7.0", Scalar("select cct_voltage from vrx_calibration_test where cct_cc_id = 2"));
}

TEST_F(DatabaseAccessTest, TextValuesWithApostrophesStayOneValue)
{
    // The login check's statement, with the typed texts passed through SqlEscape.
    struct Case { LPCTSTR name; LPCTSTR password; bool found; } cases[] = {
        {_T("O'Brien"), _T("it's me"), true},
        {_T("op"), _T("secret"), true},
        {_T("OP"), _T("secret"), true},  // names compare without regard to case
        {_T("op"), _T("SECRET"), false},
        {_T("op"), _T("' or '1'='1"), false},
        {_T("' or '1'='1"), _T("' or '1'='1"), false},
        {_T("op' --"), _T("anything"), false},
        {_T("op"), _T("x'; delete from vrx_user; --"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.password);
        CString sql;
        // Each apostrophe is doubled inside the quoted value. The typed text ' or '1'='1 becomes
        // '' or ''1''=''1, which the database reads as one literal and compares with the column as
        // it is.
        sql.Format(_T("select top 1 cu_id from vrx_user where cu_name='%s' and cu_pwd='%s'"),
                   SqlEscape(c.name), SqlEscape(c.password));
        CADORecordset login;
        // The statement must run without an error for each text, so a wrong login shows as zero
        // rows and not as a failed query.
        ASSERT_TRUE(Query(login, sql)) << login.GetLastErrorString().GetString();
        EXPECT_EQ(c.found ? 1 : 0, login.GetRecordCount());
    }
    // Both users are still there, so the delete inside the typed password was treated as text.
    EXPECT_EQ("2", Scalar("select count(*) from vrx_user"));
    // One apostrophe becomes two and two become four: text that already holds a doubled apostrophe
    // is doubled again, so a value must be escaped exactly once.
    EXPECT_EQ(_T("a''b''''c"), SqlEscape(_T("a'b''c")));
}

TEST_F(DatabaseAccessTest, UiAndReceiveThreadsShareTheConnection)
{
    // The AGC receive thread writes channel 0's target while the UI thread reads and
    // writes channel 1 and runs a failing statement now and then.
    constexpr int kRounds = 150;
    // Both threads count into this, so it must be atomic.
    std::atomic<int> failures{0};
    // The lambda captures by reference, so failures must outlive the thread; the join below sees
    // to that. Each round reads the target, adds the step and writes it back. This read and write
    // are separate calls, so the totals only hold because each thread keeps to its own channel.
    auto saveTarget = [&](int channel, double step, bool alsoFail) {
        for (int i = 0; i < kRounds; ++i) {
            CString sql;
            sql.Format(_T("select ct_id, ct_dream_distance from vrx_task where ct_channel=%d"), channel);
            CADORecordset task;
            double value = 0;
            // The checks run from left to right, so the value is read only from a query that
            // worked and found a row. A failed round is counted and skips the edit.
            if (!Query(task, sql) || task.GetRecordCount() == 0 || !task.GetFieldValue(_T("ct_dream_distance"), value)) {
                ++failures;
                continue;
            }
            task.Edit();
            if (!task.SetFieldValue(_T("ct_dream_distance"), value + step) || !task.Update())
                ++failures;
            task.Close();
            // Happens in rounds 0, 10, ... 140, which is 15 times. The statement must fail and
            // leave its error text on its own recordset, while the target writes of both threads
            // go on working.
            if (alsoFail && i % 10 == 0) {
                CADORecordset broken;
                if (Query(broken, _T("select * from no_such_table")) || broken.GetLastErrorString().IsEmpty())
                    ++failures;
            }
        }
    };
    std::thread receiveThread(saveTarget, 0, 1.0, true);
    // The test's own thread plays the UI part at the same time as the other one runs.
    saveTarget(1, 0.5, false);
    // Both loops must be finished before the counter and the totals are read.
    receiveThread.join();
    EXPECT_EQ(0, failures.load());
    // 150 rounds of 1.0 added to 2.5 give 152.5, and 150 rounds of 0.5 added to 3.5 give 78.5. A
    // single lost or repeated write would change these sums.
    EXPECT_EQ("152.5", Scalar("select ct_dream_distance from vrx_task where ct_channel = 0"));
    EXPECT_EQ("78.5", Scalar("select ct_dream_distance from vrx_task where ct_channel = 1"));
}

}  // namespace
