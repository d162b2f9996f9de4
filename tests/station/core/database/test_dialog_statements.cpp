// Every write the dialogs make, run through the wrappers as the dialogs run it: the
// statement, AddNew or Edit, SetFieldValue for each column, Update, the new key read
// back. Each value must land in its row with its type; statements without rows run.
#include "database/AdoDatabase.h"

#include "DbFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Adds a public default constructor and nothing else, so the fixture can create the object with
// new; the behaviour under test is that of UDataBase.
class TestDataBase : public UDataBase {
public:
    TestDataBase() = default;
};

// The wrappers take CString while the checks compare narrow UTF-8 strings, so column names,
// statements and expected text pass through here. An empty text gives an empty string: the size
// comes back as 0 and nothing is written.
std::string Utf8(const CString& text)
{
    // Without a buffer the call answers the number of bytes needed: "1" and "#" take one byte, "机"
    // takes three. Passing the length explicitly leaves the terminator out of the count, so the
    // result ends at its last character.
    int size = WideCharToMultiByte(CP_UTF8, 0, text.GetString(), text.GetLength(), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.GetString(), text.GetLength(), &out[0], size, nullptr, nullptr);
    return out;
}

// A statement with its text values put in as the dialogs put them.
CString Sql(LPCTSTR format, LPCTSTR first = _T(""), LPCTSTR second = _T(""))
{
    CString statement;
    // A statement with a single %s uses the first value, and Format ignores the second. GetString
    // hands the variadic call a plain pointer; the escaped temporaries behind it live until the
    // end of this statement.
    statement.Format(format, SqlEscape(first).GetString(), SqlEscape(second).GetString());
    return statement;
}

// The kind tells which of the three members counts; the others hold zero or null. The pointer t
// borrows a string literal and is not freed.
struct Value {
    enum Kind { Int, Real, Text } kind;
    int i;
    double d;
    const wchar_t* t;
};
// The helper chosen sets the kind, and with it the type handed to SetFieldValue and the storage
// type expected afterwards: R(0.0) has to come back as a real, I(0) as an integer.
Value I(int i) { return {Value::Int, i, 0.0, nullptr}; }
Value R(double d) { return {Value::Real, 0, d, nullptr}; }
Value T(const wchar_t* t) { return {Value::Text, 0, 0.0, t}; }

struct Field {
    const wchar_t* column;
    Value value;
};

enum class Mode { Add, Edit };

struct Write {
    const char* what;
    CString statement;
    Mode mode;
    const char* table;      // the table the values go to
    const wchar_t* key;     // its key column
    // An add puts 0 here, because its key is not known until Update has run and is then read back
    // from the recordset.
    int editedKey;          // the row an edit changes
    std::vector<Field> fields;
};

// Gives each test its own freshly created and seeded database, opened through the wrapper under
// test, while the checks read the file by its path through dbfixture. A value that the wrapper
// writes wrongly and reads back in the same wrong way would still be noticed.
class DialogStatementsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_path = dbfixture::CreateDatabase(L"dialogs");
        // The tests name these rows by key, counting from 1 in the order of insertion: probe 2 is
        // 'xray 2', user 2 is O'Brien, calibration 1 is channel 0. Adding or reordering rows
        // changes what the edits hit and what the delete checks count. Task 1 points at probe 1
        // and user 1, and the three-table join needs both to find it.
        dbfixture::Exec(m_path,
            "insert into vrx_material (cm_code, cm_name) values ('Q235', 'steel'), ('AL', 'alu');"
            "insert into vrx_probe (cp_name, cp_type, cp_com) values ('gamma 1', 0, 'COM1,9600'),"
            "  ('xray 2', 1, 'COM2,9600');"
            "insert into vrx_user (cu_name, cu_pwd, cu_tel) values ('op', 'x', '123'), ('O''Brien', 'y', null);"
            "insert into vrx_task (ct_channel, ct_cp_id, ct_cu_id, ct_cm_id, ct_status) values (0, 1, 1, -1, 0),"
            "  (1, 2, 1, -1, 0);"
            "insert into vrx_calibration (cc_channel, cc_cm_id, cc_zero, cc_times, cc_mf) values (0, -1, 8.0, 20, 1.0),"
            "  (1, -1, 7.0, 20, 1.0);"
            "insert into vrx_calibration_test values (1, 0.0, 8.0), (1, 1.0, 6.0), (2, 0.0, 7.0);"
            "insert into vrx_agc (ca_name, ca_status, ca_refresh, ca_com, ca_channel1, ca_channel2)"
            "  values ('AGC', 0, 200, 'COM22,19200', 0, 1);"
            "insert into vrx_disp (cd_name, cd_status, cd_refresh, cd_com, cd_channel1, cd_channel2)"
            "  values ('LED', 0, 1, 'COM21,9600', 0, 1);");
        m_db.reset(new TestDataBase());
        ASSERT_TRUE(m_db->Open(dbfixture::ConnectionString(m_path).c_str()));
    }
    void TearDown() override
    {
        // The wrapper goes before the file it has open. TearDown also runs when the assertion in
        // SetUp fails.
        m_db.reset();
        dbfixture::DeleteDatabase(m_path);
    }
    std::string Scalar(const std::string& sql) { return dbfixture::Scalar(m_path, sql); }

    // What the table holds in the column of the row: "integer:3", "real:2.5", "text:abc", "null:".
    std::string Stored(const Write& write, const Field& field, int key)
    {
        std::string column = Utf8(field.column);
        // Joining a NULL with || gives NULL and would lose the type name as well, so coalesce
        // turns it into an empty text. typeof reports how SQLite stores this one value, not the
        // declared type of the column.
        return Scalar("select typeof(" + column + ") || ':' || coalesce(" + column + ", '') from " + write.table +
                      " where " + Utf8(write.key) + " = " + std::to_string(key));
    }

    static std::string Expected(const Value& value)
    {
        switch (value.kind) {
        case Value::Int: return "integer:" + std::to_string(value.i);
        case Value::Real: return "real:";  // the number is compared separately
        // The wrappers turn an empty text into NULL, so T(L"") expects "null:" while T(L"LED")
        // expects "text:LED".
        case Value::Text: return *value.t ? "text:" + Utf8(value.t) : "null:";
        }
        return "";
    }

    std::wstring m_path;
    std::unique_ptr<TestDataBase> m_db;
};

TEST_F(DialogStatementsTest, EveryAddAndEditOfTheDialogsLandsInItsRow)
{
    // The entries run in order on one database, so a later one sees what the earlier ones wrote.
    // The edit through the join, for example, relies on task 1 still pointing at probe 1 and user
    // 1 when its turn comes, and itself moves the task to probe 2 and user 2. An edit statement
    // has to select exactly one row, the one named by its key.
    const std::vector<Write> writes = {
        {"probe page: add after the duplicate check found nothing",
         Sql(_T("select top 1 * from vrx_probe where cp_name='%s'"), _T("新探头 'B'")), Mode::Add, "vrx_probe",
         L"cp_id", 0,
         {{L"cp_name", T(L"新探头 'B'")}, {L"cp_points", I(20)}, {L"cp_period", R(0.5)},
          {L"cp_desc", T(L"1#机架")}, {L"cp_zero_threshold", R(0.05)}, {L"cp_zero_period", R(600.0)},
          {L"cp_com", T(L"COM3,115200")}, {L"cp_type", I(1)}, {L"cp_xray_vol", R(60.0)},
          {L"cp_xray_current", R(80.5)}, {L"cp_xray_com", T(L"COM13,9600")}}},
        {"probe page: modify (an empty name is stored as NULL)", _T("select top 1 * from vrx_probe where cp_id=2"),
         Mode::Edit, "vrx_probe", L"cp_id", 2,
         {{L"cp_name", T(L"")}, {L"cp_points", I(10)}, {L"cp_period", R(0.25)}, {L"cp_desc", T(L"O'Hara")},
          {L"cp_zero_threshold", R(0.1)}, {L"cp_zero_period", R(0.0)}, {L"cp_com", T(L"COM4,9600")},
          {L"cp_type", I(0)}, {L"cp_xray_vol", R(35.1)}, {L"cp_xray_current", R(361.0)},
          {L"cp_xray_com", T(L"")}}},
        {"gauge-control page: add", _T("select top 1 * from vrx_agc"), Mode::Add, "vrx_agc", L"ca_id", 0,
         {{L"ca_name", T(L"AGC '2'")}, {L"ca_desc", T(L"主控室")}, {L"ca_status", I(1)}, {L"ca_refresh", I(100000)},
          {L"ca_com", T(L"COM5,38400")}, {L"ca_channel1", I(2)}, {L"ca_channel2", I(5)}}},
        {"gauge-control page: modify", _T("select * from vrx_agc where ca_id=1"), Mode::Edit, "vrx_agc", L"ca_id", 1,
         {{L"ca_name", T(L"AGC")}, {L"ca_desc", T(L"")}, {L"ca_status", I(1)}, {L"ca_refresh", I(1)},
          {L"ca_com", T(L"COM6,9600")}, {L"ca_channel1", I(0)}, {L"ca_channel2", I(1)}}},
        {"display page: add", _T("select top 1 * from vrx_disp"), Mode::Add, "vrx_disp", L"cd_id", 0,
         {{L"cd_name", T(L"2#显示屏")}, {L"cd_desc", T(L"出口")}, {L"cd_status", I(0)}, {L"cd_refresh", I(2)},
          {L"cd_com", T(L"COM7,9600")}, {L"cd_channel1", I(2)}, {L"cd_channel2", I(3)}}},
        {"display page: modify", _T("select * from vrx_disp where cd_id=1"), Mode::Edit, "vrx_disp", L"cd_id", 1,
         {{L"cd_name", T(L"LED")}, {L"cd_desc", T(L"上方")}, {L"cd_status", I(1)}, {L"cd_refresh", I(5)},
          {L"cd_com", T(L"COM8,4800")}, {L"cd_channel1", I(4)}, {L"cd_channel2", I(5)}}},
        {"task dialog: add", _T("select top 1 * from vrx_task"), Mode::Add, "vrx_task", L"ct_id", 0,
         {{L"ct_cp_id", I(2)}, {L"ct_cu_id", I(-1)}, {L"ct_dest_length", R(2.5)}, {L"ct_length_threshold", R(0.05)},
          {L"ct_sn", T(L"SN-'7'")}, {L"ct_offset_min", R(-0.05)}, {L"ct_offset_max", R(0.05)},
          {L"ct_status", I(2)}, {L"ct_channel", I(5)}, {L"ct_cm_id", I(-1)}}},
        {"task dialog: modify through the three-table join",
         _T("select * from vrx_task, vrx_probe,vrx_user where ct_cp_id = cp_id and ct_cu_id = cu_id and ct_id=1"),
         Mode::Edit, "vrx_task", L"ct_id", 1,
         {{L"ct_cp_id", I(2)}, {L"ct_cu_id", I(2)}, {L"ct_channel", I(3)}, {L"ct_status", I(1)},
          {L"ct_dest_length", R(3.25)}, {L"ct_length_threshold", R(0.1)}, {L"ct_sn", T(L"")},
          {L"ct_offset_min", R(-0.1)}, {L"ct_offset_max", R(0.2)}, {L"ct_cm_id", I(2)}}},
        {"user dialog: add after the duplicate check found nothing",
         Sql(_T("select top 1 cu_id, cu_name,cu_pwd, cu_tel from vrx_user where cu_name='%s'"), _T("O'Neil")),
         Mode::Add, "vrx_user", L"cu_id", 0,
         {{L"cu_name", T(L"O'Neil")}, {L"cu_pwd", T(L"pbkdf2-sha256$1$00$00")}, {L"cu_tel", T(L"555 '1'")}}},
        {"user dialog: modify", _T("select top 1 cu_id, cu_pwd, cu_tel from vrx_user where cu_id=2"), Mode::Edit,
         "vrx_user", L"cu_id", 2, {{L"cu_pwd", T(L"pbkdf2-sha256$2$11$11")}, {L"cu_tel", T(L"")}}},
        {"calibration dialog: edit the existing row",
         _T("select * from vrx_calibration where cc_channel=0 and cc_cm_id=-1 "), Mode::Edit, "vrx_calibration",
         L"cc_id", 1, {{L"cc_zero", R(8.75)}, {L"cc_times", I(30)}}},
        {"calibration dialog: add the missing row",
         _T("select * from vrx_calibration where cc_channel=3 and cc_cm_id=2 "), Mode::Add, "vrx_calibration",
         L"cc_id", 0, {{L"cc_channel", I(3)}, {L"cc_cm_id", I(2)}, {L"cc_times", I(20)}, {L"cc_finished", I(0)}}},
        {"material editor: add after the duplicate check found nothing",
         Sql(_T("select * from vrx_material where cm_name='%s' or cm_code='%s'"), _T("不锈钢 'A'"), _T("SUS'304")),
         Mode::Add, "vrx_material", L"cm_id", 0, {{L"cm_name", T(L"不锈钢 'A'")}, {L"cm_code", T(L"SUS'304")}}},
    };

    for (const Write& write : writes) {
        SCOPED_TRACE(write.what);
        const std::string countSql = std::string("select count(*) from ") + write.table;
        // Counted anew for each entry because earlier adds have already grown the tables:
        // vrx_probe goes from 2 to 3 rows with the first entry, and the second has to leave it at
        // 3.
        const int rowsBefore = std::stoi(Scalar(countSql));

        CADORecordset recordset;
        ASSERT_TRUE(m_db->Query(&recordset, write.statement)) << recordset.GetLastErrorString().GetString();
        if (write.mode == Mode::Add) {
            // A check statement (with a where clause) found nothing; the others append to any row.
            if (write.statement.Find(_T(" where ")) >= 0) {
                EXPECT_EQ(0, recordset.GetRecordCount());
            }
            // Without a where clause the recordset may be standing on a seeded row. AddNew has to
            // leave that row alone and append; the row count below would stay the same if it were
            // overwritten.
            ASSERT_TRUE(recordset.AddNew());
        } else {
            // Edit changes the current record, so the statement must have singled out one row
            // before any value is set.
            ASSERT_EQ(1, recordset.GetRecordCount());
            recordset.Edit();
        }
        for (const Field& field : write.fields) {
            // Starts as FALSE so that a kind without a case below would fail the check instead of
            // passing unnoticed.
            BOOL set = FALSE;
            switch (field.value.kind) {
            case Value::Int: set = recordset.SetFieldValue(field.column, field.value.i); break;
            case Value::Real: set = recordset.SetFieldValue(field.column, field.value.d); break;
            case Value::Text: set = recordset.SetFieldValue(field.column, CString(field.value.t)); break;
            }
            EXPECT_TRUE(set) << Utf8(field.column) << ": " << Utf8(recordset.GetLastErrorString());
        }
        ASSERT_TRUE(recordset.Update()) << recordset.GetLastErrorString().GetString();
        // An edit knows its row beforehand. An add takes the key from the recordset after Update,
        // and before Close, while the new row is still the current one.
        int key = write.editedKey;
        if (write.mode == Mode::Add) {
            ASSERT_TRUE(recordset.GetFieldValue(write.key, key));
            EXPECT_GT(key, 0) << "the new row's key reads back";
        }
        recordset.Close();

        // An add raises the count by exactly one and an edit leaves it alone, which catches an
        // edit that appended a row and an add that changed one.
        EXPECT_EQ(rowsBefore + (write.mode == Mode::Add ? 1 : 0), std::stoi(Scalar(countSql)));
        for (const Field& field : write.fields) {
            const std::string stored = Stored(write, field, key);
            const std::string expected = Expected(field.value);
            // rfind with start 0 can match only at the very beginning, so this is a prefix test.
            // It lets "real:" accept the number behind it, which is compared below as a double
            // instead of as text.
            EXPECT_EQ(0u, stored.rfind(expected, 0)) << Utf8(field.column) << " holds " << stored;
            // The type is checked again because stod throws on an empty text: "null:" cut after
            // five characters leaves nothing to convert. "real:600.0" leaves "600.0".
            if (field.value.kind == Value::Real && stored.rfind("real:", 0) == 0) {
                EXPECT_DOUBLE_EQ(field.value.d, std::stod(stored.substr(5))) << Utf8(field.column);
            }
        }
    }
}

TEST_F(DialogStatementsTest, StatementsWithoutRowsRunThroughQuery)
{
    // The dialogs take a true result as "the statement ran" and update their lists.
    const struct {
        // The cases run in order on one database. Of the three seeded calibration points, two
        // belong to calibration 1, so the delete leaves 1; the insert after it then finds no
        // points for that calibration, and its check reads just the new one.
        const wchar_t* statement;
        const char* check;
        const char* expected;
    } cases[] = {
        {L"delete  from vrx_probe where cp_id=2", "select count(*) from vrx_probe", "1"},
        {L"delete  from vrx_agc where ca_id=1", "select count(*) from vrx_agc", "0"},
        {L"delete  from vrx_disp where cd_id=1", "select count(*) from vrx_disp", "0"},
        {L"delete  from vrx_task where ct_id=2", "select group_concat(ct_id) from vrx_task", "1"},
        {L"delete  from vrx_user where cu_id=2", "select group_concat(cu_name) from vrx_user", "op"},
        {L"delete from vrx_material where cm_id=1", "select group_concat(cm_code) from vrx_material", "AL"},
        {L"delete from vrx_calibration_test where cct_cc_id = 1", "select count(*) from vrx_calibration_test", "1"},
        {L"insert into vrx_calibration_test (cct_cc_id, cct_distance, cct_voltage) values (1, 0.500000, 0.000000)",
         "select cct_distance || '/' || cct_voltage from vrx_calibration_test where cct_cc_id = 1", "0.5/0.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.statement));
        CADORecordset recordset;
        EXPECT_TRUE(m_db->Query(&recordset, c.statement)) << recordset.GetLastErrorString().GetString();
        // A delete or insert yields no row set, so the recordset stays closed although Query
        // succeeded. GetRecordCount has to answer 0 in that state, and the check statement shows
        // that the change really reached the file.
        EXPECT_FALSE(recordset.IsOpen());
        EXPECT_EQ(0, recordset.GetRecordCount());
        EXPECT_EQ(c.expected, Scalar(c.check));
    }
}

TEST_F(DialogStatementsTest, DuplicateChecksFindTheExistingRow)
{
    // The add handlers refuse when their check statement returns a row; an apostrophe
    // in the typed text must neither break the check nor match everything.
    const struct {
        // "GAMMA 1" and "q235" differ from the seeded names in case alone and still count as
        // duplicates. The texts with or in them would make the condition true for every row if
        // their apostrophes ended the literal; a count of 0 shows that they were compared as plain
        // text. O'Brien shows that a name with an apostrophe is still found.
        CString statement;
        long rows;
    } cases[] = {
        {Sql(_T("select top 1 * from vrx_probe where cp_name='%s'"), _T("GAMMA 1")), 1},
        {Sql(_T("select top 1 * from vrx_probe where cp_name='%s'"), _T("' or '1'='1")), 0},
        {Sql(_T("select top 1 cu_id, cu_name,cu_pwd, cu_tel from vrx_user where cu_name='%s'"), _T("O'Brien")), 1},
        {Sql(_T("select * from vrx_material where cm_name='%s' or cm_code='%s'"), _T("new"), _T("q235")), 1},
        {Sql(_T("select * from vrx_material where cm_name='%s' or cm_code='%s'"), _T("x' or 'a'='a"), _T("y")), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.statement));
        CADORecordset recordset;
        // A statement broken by an apostrophe would fail here, before the row count is looked at.
        ASSERT_TRUE(m_db->Query(&recordset, c.statement)) << recordset.GetLastErrorString().GetString();
        EXPECT_EQ(c.rows, recordset.GetRecordCount());
    }
}

}  // namespace
