// The ADO-like layer over SQLite: opening, the station's SQL, editing and adding through
// joins, row identity without a key column, errors as COM errors, a shared connection.
#include <ado/Ado.h>

#include "DbFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <utility>

using namespace ado;

namespace {

// Gives the text of a string variant and the marker <not text> for other types, so a field that
// comes back as VT_NULL or a number shows up as a failed comparison.
std::wstring Text(const _variant_t& value)
{
    // The length comes from the BSTR itself, not from a search for a terminator, so text with an
    // embedded null character is compared whole.
    return value.vt == VT_BSTR ? std::wstring(value.bstrVal, SysStringLen(value.bstrVal)) : L"<not text>";
}

// Runs the action and returns the HRESULT of the COM error it throws, or S_OK if it throws
// nothing. Other exception types pass through to the test framework. The description is written
// only on failure: a caller that reuses one string still finds the previous text after a success.
HRESULT ErrorOf(const std::function<void()>& action, std::wstring* description = nullptr)
{
    try {
        action();
    } catch (const _com_error& error) {
        if (description) {
            _bstr_t text = error.Description();
            // An empty _bstr_t converts to a null pointer, which must not be assigned to a
            // std::wstring; the next line turns it into an empty string.
            const wchar_t* chars = text;
            *description = chars ? chars : L"";
        }
        return error.Error();
    }
    return S_OK;
}

// Gives each test a database of its own with known rows and an open connection to it, so tests may
// delete and change rows without affecting one another.
class AdoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_path = dbfixture::CreateDatabase(L"ado");
        // The tests rely on the ids that follow from this order. Probe 1 is 'gamma 1' and probe 2
        // 'xray 2'; task 1 is channel 0 with probe 1, task 2 is channel 1 with probe 2, and both
        // belong to user 1. Calibration 1 (channel 0) owns three points, calibration 2 (channel 1)
        // owns two. Inserting a row in the middle shifts the ids the tests name.
        dbfixture::Exec(m_path,
            "insert into vrx_material (cm_code, cm_name) values ('Q235', 'steel');"
            "insert into vrx_material (cm_code, cm_name) values ('AL', 'aluminium');"
            "insert into vrx_probe (cp_name, cp_type, cp_com) values ('gamma 1', 0, 'COM1,9600');"
            "insert into vrx_probe (cp_name, cp_type, cp_com) values ('xray 2', 1, 'COM2,9600');"
            "insert into vrx_user (cu_name, cu_pwd, cu_tel) values ('op', 'x', '123');"
            "insert into vrx_task (ct_channel, ct_cp_id, ct_cu_id, ct_cm_id, ct_status, ct_dream_distance)"
            "  values (0, 1, 1, -1, 0, 2.5);"
            "insert into vrx_task (ct_channel, ct_cp_id, ct_cu_id, ct_cm_id, ct_status, ct_dream_distance)"
            "  values (1, 2, 1, -1, 0, 3.5);"
            "insert into vrx_calibration (cc_channel, cc_cm_id, cc_zero, cc_mf) values (0, -1, 8.0, 1.0);"
            "insert into vrx_calibration (cc_channel, cc_cm_id, cc_zero, cc_mf) values (1, -1, 7.0, 1.0);"
            "insert into vrx_calibration_test values (1, 0.0, 8.0);"
            "insert into vrx_calibration_test values (1, 1.0, 6.0);"
            "insert into vrx_calibration_test values (1, 2.0, 4.0);"
            "insert into vrx_calibration_test values (2, 0.0, 7.0);"
            "insert into vrx_calibration_test values (2, 1.0, 5.0);");
        // The mode is chosen while the connection is still closed, since ADO takes it as a setting
        // for the opening.
        m_connection.PutMode(adModeWrite);
        m_connection.Open(dbfixture::ConnectionString(m_path));
    }
    void TearDown() override
    {
        // The connection goes first: Windows does not delete a database file that SQLite still
        // holds open. Recordsets local to a test body are already destroyed by now.
        m_connection.Close();
        dbfixture::DeleteDatabase(m_path);
    }
    // Reads one value as text by way of the file's path, not through m_connection, so a check sees
    // what reached the database and not what a recordset holds in memory.
    std::string Scalar(const std::string& sql) { return dbfixture::Scalar(m_path, sql); }

    std::wstring m_path;
    Connection m_connection;
};

// Each failed opening must give the expected code, a description naming the cause, and a
// connection that is still closed.
TEST(AdoConnection, OpeningFailsWithoutCreatingOrOnAForeignFile)
{
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    std::wstring missing = std::wstring(folder) + L"vorna-missing-config.mdb";
    std::wstring foreign = std::wstring(folder) + L"vorna-not-a-database.mdb";
    // A file left by an interrupted run would turn the missing-file case into a different one.
    DeleteFileW(missing.c_str());
    HANDLE file = CreateFileW(foreign.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    // The file needs some content, because SQLite takes an empty file for a new, empty database.
    // SQLite also does not look at the header until the first access, so the error appears in Open
    // only if Open reads from the file.
    WriteFile(file, "Standard Jet DB, not SQLite at all......................................", 72, &written, nullptr);
    CloseHandle(file);

    // The description is matched by a part of it, which leaves the rest of the wording free. The
    // other-provider case names a file that exists but is no database, so its code also shows that
    // the provider is judged before the file is.
    struct Case {
        const wchar_t* text;
        std::wstring connection;
        HRESULT code;
        const wchar_t* descriptionPart;
    } cases[] = {
        {L"missing file", dbfixture::ConnectionString(missing), E_FAIL, L"Could not find file"},
        {L"not a database", dbfixture::ConnectionString(foreign), E_FAIL, L"not a database"},
        {L"other provider", L"Provider=SQLOLEDB; Data Source=" + foreign, errors::kProviderNotFound, L"Provider"},
        {L"no data source", L"Provider=Microsoft.Jet.OLEDB.4.0", E_FAIL, L"data source"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Connection connection;
        std::wstring description;
        EXPECT_EQ(c.code, ErrorOf([&] { connection.Open(c.connection); }, &description));
        EXPECT_NE(std::wstring::npos, description.find(c.descriptionPart)) << description.c_str();
        EXPECT_EQ(adStateClosed, connection.GetState());
    }
    // SQLite's default way of opening creates a missing file, so the error code alone would not
    // show that the disk was left untouched.
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(missing.c_str())) << "opening created the file";
    DeleteFileW(foreign.c_str());
}

// Covers non-ASCII characters twice: in the path the connection opens, and in a stored value that
// must come back as the same wide text.
TEST(AdoConnection, OpensAFileInAFolderWithANonAsciiName)
{
    std::wstring path = dbfixture::CreateDatabase(L"配置");
    dbfixture::Exec(path, "insert into vrx_material (cm_code) values ('标准外');");
    {
        // The recordset and the connection end with this scope, the recordset first, so the file
        // is no longer in use when the database is deleted below.
        Connection connection;
        connection.Open(dbfixture::ConnectionString(path));
        Recordset material;
        material.Open(L"select cm_code from vrx_material", &connection);
        EXPECT_EQ(L"标准外", Text(material.GetFields().GetItem(L"cm_code").GetValue()));
    }
    dbfixture::DeleteDatabase(path);
}

TEST_F(AdoTest, ReadsTheStationsStatementsWithTypedValues)
{
    Recordset top;
    // SQLite has no "top 1", so the layer has to translate it. The leading blanks and the closing
    // semicolon must be accepted too. The where clause picks probe 2; without it the first row
    // would be 'gamma 1'.
    top.Open(L"  select top 1 * from vrx_probe where cp_type = 1;", &m_connection, adOpenStatic, adLockOptimistic);
    ASSERT_EQ(1, top.GetRecordCount());
    // The column is cp_name in the schema: fields are found without regard to case.
    EXPECT_EQ(L"xray 2", Text(top.GetFields().GetItem(L"CP_NAME").GetValue()));
    EXPECT_EQ(VT_I4, top.GetFields().GetItem(L"cp_id").GetValue().vt);
    EXPECT_EQ(VT_NULL, top.GetFields().GetItem(L"cp_period").GetValue().vt);
    // The fixture never sets cp_period, so its value is VT_NULL while its type is still adDouble.
    // The type therefore comes from the column, not from the current row's value.
    EXPECT_EQ(adDouble, top.GetFields().GetItem(L"cp_period").GetType());

    Recordset ordered;
    // The limit has to apply after the sort. Descending order puts 'xray 2' first; cutting to one
    // row before sorting could leave 'gamma 1'.
    ordered.Open(L"select distinct top 1 cp_name from vrx_probe order by cp_name desc", &m_connection);
    ASSERT_EQ(1, ordered.GetRecordCount());
    EXPECT_EQ(L"xray 2", Text(ordered.GetFields().GetItem(0L).GetValue()));

    Recordset join;
    join.Open(L"select * from vrx_task, vrx_probe,vrx_user where ct_cp_id = cp_id and ct_cu_id = cu_id", &m_connection);
    EXPECT_EQ(2, join.GetRecordCount());
    // The three tables have 13, 12 and 4 columns, 29 in all.
    EXPECT_EQ(13 + 12 + 4, join.GetFields().GetCount()) << "row identity columns must stay hidden";
    EXPECT_DOUBLE_EQ(2.5, static_cast<double>(join.GetFields().GetItem(L"ct_dream_distance").GetValue()));

    Recordset table;
    // A bare table name, with no select, opens the whole table.
    table.Open(L"vrx_material", &m_connection);
    EXPECT_EQ(2, table.GetRecordCount());

    Recordset empty;
    empty.Open(L"select * from vrx_material where cm_id = 99", &m_connection);
    EXPECT_EQ(0, empty.GetRecordCount());
    // With no rows the recordset is open and stands at both ends at once. Reading a value then
    // fails for want of a current row, although the column exists.
    EXPECT_TRUE(empty.IsEOF());
    EXPECT_TRUE(empty.IsBOF());
    EXPECT_EQ(errors::kNoCurrentRecord, ErrorOf([&] { empty.GetFields().GetItem(L"cm_code").GetValue(); }));
}

// Checks that the statements are accepted, not what they return. They run in order on one database
// and the deletes come first, so by the time the selects run user 1, probe 1 and task 1 are gone
// and several results are empty.
TEST_F(AdoTest, AcceptsEveryStatementTheStationRuns)
{
    // Its statement texts, with sample values for the formats.
    const wchar_t* statements[] = {
        L"delete  from vrx_agc where ca_id=%d",
        L"delete  from vrx_disp where cd_id=%d",
        L"delete  from vrx_probe where cp_id=%d",
        L"delete  from vrx_task where ct_id=%d",
        L"delete  from vrx_user where cu_id=%d",
        L"delete from vrx_calibration_test where cct_cc_id = %d",
        L"delete from vrx_material where cm_id=%d",
        L"insert into vrx_calibration_test (cct_cc_id, cct_distance, cct_voltage) values (%d, %f, %f)",
        L"select * from vrx_agc where ca_id=%d",
        L"select * from vrx_agc",
        L"select * from vrx_calibration where cc_channel=%d and cc_cm_id=%d ",
        L"select * from vrx_disp where cd_id=%d",
        L"select * from vrx_disp",
        L"select * from vrx_material where cm_name='%s' or cm_code='%s'",
        L"select * from vrx_material",
        L"select * from vrx_probe where cp_id=%d",
        L"select * from vrx_task, vrx_probe,vrx_user where ct_cp_id = cp_id and ct_cu_id = cu_id and ct_id=%d",
        L"select * from vrx_task, vrx_probe,vrx_user where ct_cp_id = cp_id and ct_cu_id = cu_id",
        L"select cc_mf from vrx_calibration where cc_channel=%d and cc_cm_id=%d",
        L"select cc_mf, cc_id from vrx_calibration where cc_channel=%d and cc_cm_id=%d",
        L"select cc_mf, cct_distance,cct_voltage from  vrx_calibration, vrx_calibration_test where cc_id = cct_cc_id and cc_channel=%d and cc_cm_id=%d ",
        L"select cc_times from vrx_calibration where cc_channel=%d and cc_cm_id=%d",
        L"select cc_times, cct_distance, cct_voltage, cc_zero from vrx_calibration, vrx_calibration_test where cc_id = cct_cc_id and cc_channel=%d and cc_cm_id=%d",
        L"select cc_zero from vrx_calibration where cc_channel=%d and cc_cm_id=%d",
        L"select cc_zero_offset from vrx_calibration where cc_channel=%d and cc_cm_id=%d",
        L"select cct_distance, cct_voltage from vrx_calibration, vrx_calibration_test where cc_id = cct_cc_id and cc_channel=%d and cc_cm_id=%d",
        L"select cct_voltage from  vrx_calibration, vrx_calibration_test where cc_id = cct_cc_id and cc_channel=%d and cc_cm_id=%d and cct_distance = 0.00000",
        L"select cd_id, cd_com,cd_channel1, cd_channel2 from vrx_disp",
        L"select cm_code,cm_id from vrx_material where cm_id=%d",
        L"select cp_id, cp_name from vrx_probe",
        L"select cp_id, cp_name, cp_type, cp_com from vrx_probe",
        L"select cp_id,cp_zero_threshold, cp_zero_period from vrx_task,vrx_probe where ct_cp_id = cp_id and ct_channel=%d",
        L"select cp_type from vrx_task, vrx_probe where ct_cp_id = cp_id and ct_channel=%d",
        L"select cp_type, ct_cm_id, ct_cp_id, ct_channel,cp_com,cp_xray_vol,cp_xray_current,cp_xray_com,ct_dream_distance,ct_reality_distance from vrx_task, vrx_probe where ct_cp_id = cp_id",
        L"select ct_id, ct_cm_id from vrx_task where ct_channel=%d",
        L"select ct_id, ct_dream_distance from vrx_task where ct_channel=%d",
        L"select cu_id, cu_name from vrx_user",
        L"select cu_id, cu_name, cu_tel from vrx_user",
        L"select cu_name, cu_pwd, cu_tel from vrx_user where cu_id=%d",
        L"select top 1 * from vrx_agc",
        L"select top 1 * from vrx_disp",
        L"select top 1 * from vrx_last_account",
        L"select top 1 * from vrx_probe where cp_id=%d",
        L"select top 1 * from vrx_probe where cp_name='%s'",
        L"select top 1 * from vrx_task",
        L"select top 1 cu_id from vrx_user where cu_name='%s' and cu_pwd='%s'",
        L"select top 1 cu_id, cu_name,cu_pwd, cu_tel from vrx_user where cu_name='%s'",
        L"select top 1 cu_id, cu_pwd, cu_tel from vrx_user where cu_id=%d",
    };
    for (const wchar_t* format : statements) {
        std::wstring statement = format;
        // Puts a sample value in place of each format, so "ct_id=%d" becomes "ct_id=1" and '%s'
        // becomes 'x' inside its quotes. Each format is two characters long, which is the 2 in the
        // replace below, and no sample contains a format, so the search ends.
        for (auto [from, to] : {std::pair<const wchar_t*, const wchar_t*>{L"%d", L"1"}, {L"%f", L"1.5"}, {L"%s", L"x"}})
            for (size_t at; (at = statement.find(from)) != std::wstring::npos;)
                statement.replace(at, 2, to);
        SCOPED_TRACE(statement.c_str());
        Recordset recordset;
        std::wstring description;
        EXPECT_EQ(S_OK, ErrorOf([&] { recordset.Open(statement, &m_connection); }, &description)) << description.c_str();
        // A statement that returns no rows leaves its recordset closed after running. The test
        // looks at the first six characters, so entries in the list must begin with the verb in
        // lower case and without leading blanks.
        bool returnsRows = statement.compare(0, 6, L"select") == 0;
        EXPECT_EQ(returnsRows ? adStateOpen : adStateClosed, recordset.GetState());
        if (returnsRows) {
            // This must hold for empty results as well, such as vrx_user after its only row was
            // deleted, so it depends on the columns and not on the rows found.
            EXPECT_TRUE(recordset.IsUpdatable()) << "every result the station opens names base columns only";
        }
    }
}

TEST_F(AdoTest, WalksRowsAndReportsTheEnds)
{
    Recordset points;
    points.Open(L"select cct_distance from vrx_calibration_test where cct_cc_id = 1", &m_connection);
    double sum = 0;
    int rows = 0;
    // Calibration 1 has points at distances 0, 1 and 2, hence three rows with the sum 3.0.
    for (; !points.IsEOF(); points.MoveNext(), ++rows)
        sum += static_cast<double>(points.GetFields().GetItem(L"cct_distance").GetValue());
    EXPECT_EQ(3, rows);
    EXPECT_DOUBLE_EQ(3.0, sum);
    // The loop has left the cursor past the last row. Moving further is an error, but MoveLast
    // still brings it back from there.
    EXPECT_EQ(errors::kNoCurrentRecord, ErrorOf([&] { points.MoveNext(); }));
    points.MoveLast();
    // Positions count from 1, so the last of three rows is 3.
    EXPECT_EQ(3, points.GetAbsolutePosition());
    points.MoveFirst();
    EXPECT_EQ(1, points.GetAbsolutePosition());
    // Stepping back from the first row is no error in itself; it leaves the cursor before the
    // rows.
    points.MovePrevious();
    EXPECT_TRUE(points.IsBOF());
    // The cursor is before the first row here, yet the error is about the name: an unknown column
    // fails in the lookup, before any value is asked for.
    EXPECT_EQ(errors::kItemNotFound, ErrorOf([&] { points.GetFields().GetItem(L"no_such_column"); }));
    points.Close();
    // On a closed recordset even the question whether it is at its end raises an error.
    EXPECT_EQ(errors::kObjectClosed, ErrorOf([&] { points.IsEOF(); }));
}

// One joined row is built from task 2, probe 2 and user 1. A single Update must write each changed
// field to the table it came from.
TEST_F(AdoTest, EditsEachTableOfAThreeTableJoin)
{
    Recordset task;
    task.Open(L"select * from vrx_task, vrx_probe,vrx_user where ct_cp_id = cp_id and ct_cu_id = cu_id and ct_id=2",
              &m_connection);
    ASSERT_EQ(1, task.GetRecordCount());
    ASSERT_TRUE(task.IsUpdatable());
    // Assigning a value starts the edit, with no separate call for it, and the three changes stay
    // pending until Update.
    task.GetFields().GetItem(L"ct_status").PutValue(_variant_t(2L));
    task.GetFields().GetItem(L"cp_name").PutValue(_variant_t(L"renamed"));
    // The apostrophe would end a quoted SQL literal, so this value arrives intact only if it is
    // bound or escaped.
    task.GetFields().GetItem(L"cu_tel").PutValue(_variant_t(L"O'Neil's phone"));
    EXPECT_EQ(adEditInProgress, task.GetEditMode());
    task.Update();
    EXPECT_EQ(adEditNone, task.GetEditMode());

    EXPECT_EQ("2", Scalar("select ct_status from vrx_task where ct_id = 2"));
    // Task 1 and probe 1 are checked as neighbours: an update without a proper row condition would
    // have changed them as well.
    EXPECT_EQ("0", Scalar("select ct_status from vrx_task where ct_id = 1"));
    EXPECT_EQ("renamed", Scalar("select cp_name from vrx_probe where cp_id = 2"));
    EXPECT_EQ("gamma 1", Scalar("select cp_name from vrx_probe where cp_id = 1"));
    EXPECT_EQ("O'Neil's phone", Scalar("select cu_tel from vrx_user where cu_id = 1"));
}

// The query selects only a distance and a voltage, neither of which identifies a row, so the layer
// has to keep the identity of each point's row by itself.
TEST_F(AdoTest, WritesPointVoltagesThroughAJoinWithoutAKeyColumn)
{
    // As the calibration run does: walk the channel's points and write each voltage.
    Recordset points;
    points.Open(L"select cct_distance, cct_voltage from vrx_calibration, vrx_calibration_test "
                L"where cc_id = cct_cc_id and cc_channel=0 and cc_cm_id=-1",
                &m_connection);
    ASSERT_EQ(3, points.GetRecordCount());
    while (!points.IsEOF()) {
        double distance = points.GetFields().GetItem(L"cct_distance").GetValue();
        // Each point gets a voltage of its own, 100, 101 and 102 for the distances 0, 1 and 2, so
        // a value written to the wrong row shows.
        points.GetFields().GetItem(L"cct_voltage").PutValue(_variant_t(100.0 + distance));
        points.Update();
        points.MoveNext();
    }
    EXPECT_EQ("100.0", Scalar("select cct_voltage from vrx_calibration_test where cct_cc_id = 1 and cct_distance = 0"));
    EXPECT_EQ("102.0", Scalar("select cct_voltage from vrx_calibration_test where cct_cc_id = 1 and cct_distance = 2"));
    // Calibration 2 also has a point at distance 0. An update that matched rows by distance alone
    // would have overwritten its 7.0.
    EXPECT_EQ("7.0", Scalar("select cct_voltage from vrx_calibration_test where cct_cc_id = 2 and cct_distance = 0"))
        << "another calibration's point changed";
}

TEST_F(AdoTest, AddsARowAndReadsItsNewKeyBack)
{
    Recordset probes;
    // Only one of the two probes is fetched, so the counts below differ from the number of rows in
    // the table.
    probes.Open(L"select top 1 * from vrx_probe", &m_connection);
    probes.AddNew();
    EXPECT_EQ(adEditAdd, probes.GetEditMode());
    probes.GetFields().GetItem(L"cp_name").PutValue(_variant_t(L"new probe"));
    probes.GetFields().GetItem(L"cp_period").PutValue(_variant_t(0.25));
    probes.Update();
    // cp_id was never assigned: Update must fetch the key the database gave the new row and leave
    // the cursor on that row. Probes 1 and 2 exist, so the key is 3.
    _variant_t key = probes.GetFields().GetItem(L"cp_id").GetValue();
    // The type is asserted before lVal is read, because the variant is a union and another type
    // would give a meaningless number.
    ASSERT_EQ(VT_I4, key.vt);
    EXPECT_EQ(3L, key.lVal);
    // One fetched row and one added make 2, while the table now holds 3.
    EXPECT_EQ(2, probes.GetRecordCount());
    EXPECT_EQ("new probe", Scalar("select cp_name from vrx_probe where cp_id = 3"));

    // A cancelled add leaves nothing behind, in the cursor or the table.
    probes.AddNew();
    probes.GetFields().GetItem(L"cp_name").PutValue(_variant_t(L"cancelled"));
    probes.CancelUpdate();
    EXPECT_EQ(2, probes.GetRecordCount());
    EXPECT_EQ("0", Scalar("select count(*) from vrx_probe where cp_name = 'cancelled'"));
}

// The old value must be back in the open recordset without running the query again, and the stored
// row must never have changed.
TEST_F(AdoTest, CancelledEditRestoresTheRowAndWritesNothing)
{
    Recordset material;
    material.Open(L"select * from vrx_material where cm_id=1", &m_connection);
    material.GetFields().GetItem(L"cm_code").PutValue(_variant_t(L"changed"));
    material.CancelUpdate();
    EXPECT_EQ(L"Q235", Text(material.GetFields().GetItem(L"cm_code").GetValue()));
    material.Close();
    EXPECT_EQ("Q235", Scalar("select cm_code from vrx_material where cm_id = 1"));
}

TEST_F(AdoTest, RefusesToWriteWhatItCannotTraceToABaseRow)
{
    // Four results whose rows or columns are not tied to a base row: an aggregate, a computed
    // column beside a plain one, a distinct that merges rows, and a table under an alias. In the
    // second, cp_id is a plain column, but one computed column is enough to make the whole result
    // read-only.
    const wchar_t* statements[] = {
        L"select count(*) as n from vrx_probe",
        L"select cp_name || '!' as shout, cp_id from vrx_probe",
        L"select distinct cp_type from vrx_probe",
        L"select p.cp_name from vrx_probe p",
    };
    for (const wchar_t* statement : statements) {
        SCOPED_TRACE(statement);
        Recordset result;
        result.Open(statement, &m_connection);
        // There must be a current row, so that the refusal below is about the field and not about
        // a missing row.
        ASSERT_GT(result.GetRecordCount(), 0);
        EXPECT_FALSE(result.IsUpdatable());
        EXPECT_EQ(errors::kFieldNotUpdatable,
                  ErrorOf([&] { result.GetFields().GetItem(0L).PutValue(_variant_t(1L)); }));
        // Adding is refused at AddNew itself, before any value is assigned.
        EXPECT_EQ(errors::kFieldNotUpdatable, ErrorOf([&] { result.AddNew(); }));
    }
    EXPECT_EQ("gamma 1", Scalar("select cp_name from vrx_probe where cp_id = 1"));
}

TEST_F(AdoTest, RunsStatementsWithoutRowsAndRefusesASecondStatement)
{
    Recordset deletion;
    // Open runs the deletion at once. With no rows to show, the recordset stays closed, and one of
    // the two materials is left.
    deletion.Open(L"delete  from vrx_material where cm_id=1", &m_connection);
    EXPECT_EQ(adStateClosed, deletion.GetState());
    EXPECT_EQ("1", Scalar("select count(*) from vrx_material"));

    Recordset smuggled;
    std::wstring description;
    // SQLite compiles one statement at a time and hands back the rest of the text, so the layer
    // must look at that rest itself. A lone closing semicolon is accepted elsewhere in these
    // tests; a second statement is not.
    EXPECT_EQ(E_FAIL, ErrorOf([&] { smuggled.Open(L"select * from vrx_user; delete from vrx_user", &m_connection); },
                              &description));
    EXPECT_EQ(L"Characters found after end of SQL statement.", description);
    EXPECT_EQ("1", Scalar("select count(*) from vrx_user"));

    // The same recordset is used again, so a failed Open must leave it fit for another attempt.
    EXPECT_EQ(E_FAIL, ErrorOf([&] { smuggled.Open(L"select * from no_such_table", &m_connection); }, &description));
    EXPECT_NE(std::wstring::npos, description.find(L"no_such_table"));
    EXPECT_EQ(adStateClosed, smuggled.GetState());
}

// SQLite has no storage type for dates. The column is declared datetime and holds text, so the
// layer converts in both directions.
TEST_F(AdoTest, DatesReadAsDatesAndStoreAsText)
{
    // The table is created after m_connection was opened, and that connection must still find it.
    dbfixture::Exec(m_path, "create table stamps (id integer primary key, at datetime);"
                            "insert into stamps (at) values ('2026-03-05 14:07:09');");
    Recordset stamps;
    stamps.Open(L"select * from stamps", &m_connection);
    _variant_t at = stamps.GetFields().GetItem(L"at").GetValue();
    ASSERT_EQ(VT_DATE, at.vt);
    SYSTEMTIME time = {};
    VariantTimeToSystemTime(at.date, &time);
    EXPECT_EQ(2026, time.wYear);
    EXPECT_EQ(7, time.wMinute);
    EXPECT_EQ(9, time.wSecond);

    _variant_t later;
    later.vt = VT_DATE;
    // A VT_DATE counts days, with the time as the fraction, so adding 1.0 gives the same time on
    // the next day. The fraction is inexact in binary, and the expected 14:07:09 holds only if the
    // conversion to text rounds to the second.
    later.date = at.date + 1.0;
    stamps.GetFields().GetItem(L"at").PutValue(later);
    stamps.Update();
    EXPECT_EQ("2026-03-06 14:07:09", Scalar("select at from stamps"));
}

TEST_F(AdoTest, ThreadsSharingOneConnectionNeverFailOrLoseWrites)
{
    // The UI thread and the AGC receive thread both write through the one connection.
    constexpr int kRounds = 200;
    std::atomic<int> failures{0};
    // Each thread reads, increments and writes the row of its own channel, with its own recordset
    // in every round. The threads share the connection but no row; on a common row, one could
    // overwrite the other's increment between its read and its write.
    auto writer = [&](int channel) {
        for (int i = 0; i < kRounds; ++i) {
            try {
                Recordset task;
                task.Open(L"select ct_id, ct_dream_distance from vrx_task where ct_channel=" + std::to_wstring(channel),
                          &m_connection);
                double value = task.GetFields().GetItem(L"ct_dream_distance").GetValue();
                task.GetFields().GetItem(L"ct_dream_distance").PutValue(_variant_t(value + 1.0));
                task.Update();
                task.Close();
            } catch (const _com_error&) {
                // The error is counted here because an exception leaving a thread's function ends
                // the whole process. The counter is atomic since both threads may raise it.
                ++failures;
            }
        }
    };
    std::thread first(writer, 0);
    std::thread second(writer, 1);
    // Both threads must finish before the results are read, and before the locals they use by
    // reference go away.
    first.join();
    second.join();
    EXPECT_EQ(0, failures.load());
    // 200 rounds of 1.0 on top of the starting 2.5 and 3.5 give 202.5 and 203.5. A lost write
    // would leave a total short by 1 even if no error was raised.
    EXPECT_EQ("202.5", Scalar("select ct_dream_distance from vrx_task where ct_channel = 0"));
    EXPECT_EQ("203.5", Scalar("select ct_dream_distance from vrx_task where ct_channel = 1"));
}

}  // namespace
