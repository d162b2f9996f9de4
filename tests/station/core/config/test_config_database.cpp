// The query operations over config.mdb, against a fixture built from the schema.
#include "config/ConfigDatabase.h"
#include "fixture_database.h"

#include <gtest/gtest.h>

namespace
{
// The tests share the one database object that Get() returns, so SetUp clears it before each of
// them; a test then counts only on the rows it inserts itself.
class ConfigDatabaseTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A failed ASSERT leaves SetUp before Clear and makes gtest skip the test body, so no
        // query runs against a database that did not open.
        ASSERT_TRUE(db().IsOpen());
        db().Clear();
    }
    FixtureDatabase& db() { return FixtureDatabase::Get(); }
};

TEST_F(ConfigDatabaseTest, ReadsGiveTheirDefaultsWithoutARow)
{
    // Material -1 has a name without any row, while an unknown id such as 7 gives an empty code.
    EXPECT_EQ(QueryMaterialCode(-1), CString(L"标准"));
    EXPECT_TRUE(QueryMaterialCode(7).IsEmpty());
    EXPECT_EQ(QueryChannelProbeType(0), 0);
    EXPECT_EQ(QueryCalibZero(0, -1), 0.0);
    EXPECT_EQ(QueryCalibZeroOffset(0, -1), 0.0);
    EXPECT_EQ(QueryCalibTimes(0, -1), 0);
    EXPECT_EQ(QueryCalibFactor(0, -1), 1.0);

    // Three different non-zero values, so a stray write of 0 or a mix-up between the outputs would
    // show after the failed queries.
    double threshold = 7.0, period = 8.0, voltage = 9.0;
    EXPECT_FALSE(QueryZeroSettings(0, threshold, period));
    EXPECT_FALSE(QueryZeroVoltage(0, -1, voltage));
    EXPECT_EQ(threshold, 7.0);
    EXPECT_EQ(period, 8.0);
    EXPECT_EQ(voltage, 9.0);

    // LoadLastAccount is called without a result here, so untouched outputs are what shows that no
    // row was found.
    int autoLogin = 5;
    CString password = L"p", account = L"a";
    LoadLastAccount(&autoLogin, &password, &account);
    EXPECT_EQ(autoLogin, 5);
    EXPECT_EQ(password, CString(L"p"));
    EXPECT_EQ(account, CString(L"a"));
}

TEST_F(ConfigDatabaseTest, WritesChangeNothingWithoutARow)
{
    // The save of the factor reports the absent row; for the other three the row counts below show
    // that no row was added in its place.
    EXPECT_FALSE(SaveCalibFactor(0, -1, 2.0));
    SaveCalibZero(0, -1, 1.0);
    SaveTaskMaterial(0, 3);
    SaveTaskTarget(0, 4.0);
    EXPECT_EQ(db().Integer("select count(*) from vrx_calibration"), 0);
    EXPECT_EQ(db().Integer("select count(*) from vrx_task"), 0);
}

TEST_F(ConfigDatabaseTest, ReadsTheRowOfTheChannelAndMaterial)
{
    // Channel 2 reaches its probe through the task: ct_channel 2 gives ct_cp_id 10, which gives
    // cp_type 1. Its two calibrations differ by material, 4 and -1, so a query that ignored the
    // material could return 0.97 where 1.1 is due.
    db().Exec("insert into vrx_material (cm_id, cm_code, cm_name) values (4, 'AL5', 'Alu 5')");
    db().Exec("insert into vrx_probe (cp_id, cp_name, cp_type, cp_zero_threshold, cp_zero_period) "
              "values (10, 'X1', 1, 0.5, 2.5)");
    db().Exec("insert into vrx_task (ct_id, ct_channel, ct_cp_id, ct_cm_id) values (1, 2, 10, 4)");
    db().Exec("insert into vrx_calibration (cc_id, cc_channel, cc_cm_id, cc_zero, cc_zero_offset, "
              "cc_times, cc_mf) values (20, 2, 4, 8.5, 0.02, 12, 0.97)");
    db().Exec("insert into vrx_calibration (cc_id, cc_channel, cc_cm_id, cc_zero, cc_mf) "
              "values (21, 2, -1, 1.5, 1.1)");
    // The zero voltage is the one measured at distance 0.0. For calibration 20 the row at distance
    // 1.0 is inserted first, so taking the first row would give 6.5 instead of 9.25.
    db().Exec("insert into vrx_calibration_test (cct_cc_id, cct_distance, cct_voltage) values "
              "(20, 1.0, 6.5), (20, 0.0, 9.25), (21, 0.0, 3.0)");

    EXPECT_EQ(QueryMaterialCode(4), CString(L"AL5"));
    EXPECT_EQ(QueryChannelProbeType(2), 1);
    // Channel 3 has no task, and the default 0 is also the number of a real probe type: the result
    // alone does not tell the two apart.
    EXPECT_EQ(QueryChannelProbeType(3), 0);
    EXPECT_DOUBLE_EQ(QueryCalibZero(2, 4), 8.5);
    EXPECT_DOUBLE_EQ(QueryCalibZeroOffset(2, 4), 0.02);
    EXPECT_EQ(QueryCalibTimes(2, 4), 12);
    EXPECT_DOUBLE_EQ(QueryCalibFactor(2, 4), 0.97);
    EXPECT_DOUBLE_EQ(QueryCalibFactor(2, -1), 1.1);

    double threshold = 0, period = 0, voltage = 0;
    EXPECT_TRUE(QueryZeroSettings(2, threshold, period));
    EXPECT_DOUBLE_EQ(threshold, 0.5);
    EXPECT_DOUBLE_EQ(period, 2.5);
    EXPECT_TRUE(QueryZeroVoltage(2, 4, voltage));
    EXPECT_DOUBLE_EQ(voltage, 9.25);
}

TEST_F(ConfigDatabaseTest, WritesEditTheFirstRowOnly)
{
    // The second row is the same material on another channel and must stay as it is.
    db().Exec("insert into vrx_calibration (cc_id, cc_channel, cc_cm_id, cc_zero, cc_mf) values "
              "(1, 0, -1, 0.0, 1.0), (2, 1, -1, 0.0, 1.0)");
    // Tasks 1 and 2 both belong to channel 0; only task 1 may change. Task 3 guards the other
    // channel.
    db().Exec("insert into vrx_task (ct_id, ct_channel, ct_cm_id, ct_dream_distance) values "
              "(1, 0, -1, 5.0), (2, 0, -1, 5.0), (3, 1, -1, 5.0)");

    SaveCalibZero(0, -1, 8.75);
    EXPECT_TRUE(SaveCalibFactor(0, -1, 0.95));
    SaveTaskMaterial(0, 4);
    SaveTaskTarget(0, 3.5);

    EXPECT_EQ(db().Text("select cc_zero || '/' || cc_mf from vrx_calibration where cc_id=1"), "8.75/0.95");
    EXPECT_EQ(db().Text("select cc_zero || '/' || cc_mf from vrx_calibration where cc_id=2"), "0.0/1.0");
    // The subquery orders the rows by ct_id, so the joined text can be compared row by row: 4:3.5
    // is task 1 after both saves.
    EXPECT_EQ(db().Text("select group_concat(ct_cm_id || ':' || ct_dream_distance) from "
                        "(select * from vrx_task order by ct_id)"),
              "4:3.5,-1:5.0,-1:5.0");
}

TEST_F(ConfigDatabaseTest, LastAccountIsAddedOnceThenEdited)
{
    // The second save uses another account name and still leaves one row, so the row is edited
    // whatever name it holds. The quotes in that name and password would break a statement that
    // pasted them in unescaped.
    EXPECT_TRUE(SaveLastAccount(L"op", L"pw1", 1));
    EXPECT_EQ(db().Integer("select count(*) from vrx_last_account"), 1);
    EXPECT_TRUE(SaveLastAccount(L"O'Brien", L"pw'2", 0));
    EXPECT_EQ(db().Integer("select count(*) from vrx_last_account"), 1);

    const std::string stored = db().Text("select cla_pwd from vrx_last_account");
    // rfind with position 0 can match only at the start, which makes it a test for the prefix.
    EXPECT_EQ(stored.rfind("dpapi$", 0), 0u) << "the remembered password is not kept in clear";
    EXPECT_EQ(stored.find("pw'2"), std::string::npos);

    // Starts at -1 so that the expected 0 proves the stored flag was read.
    int autoLogin = -1;
    CString password, account;
    LoadLastAccount(&autoLogin, &password, &account);
    EXPECT_EQ(account, CString(L"O'Brien"));
    EXPECT_EQ(password, CString(L"pw'2"));
    EXPECT_EQ(autoLogin, 0);
}

TEST_F(ConfigDatabaseTest, LastAccountSavedInClearByAnOlderStationStillLoads)
{
    // The stored password has no dpapi$ prefix and must come back as it stands.
    db().Exec("insert into vrx_last_account (cla_account, cla_pwd, cla_auto_login) values ('op', 'old', 1)");
    int autoLogin = 0;
    CString password, account;
    LoadLastAccount(&autoLogin, &password, &account);
    EXPECT_EQ(password, CString(L"old"));
    EXPECT_EQ(autoLogin, 1);
}

TEST(PortSettingTest, SplitsPortAndBaud)
{
    // The port is the text before the first comma and the baud the number after it: "COM5,19200,n"
    // gives COM5 and 19200. An empty or non-numeric baud gives 0 and still counts as split;
    // without a comma the result is false and both outputs keep their old values.
    const struct
    {
        const wchar_t* text;
        bool split;
        const wchar_t* port;
        int baud;
    } cases[] = {
        {L"COM3,9600", true, L"COM3", 9600},
        {L"COM1,", true, L"COM1", 0},
        {L"COM2,fast", true, L"COM2", 0},
        {L"COM5,19200,n", true, L"COM5", 19200},
        {L",4800", true, L"", 4800},
        {L"COM4", false, L"unchanged", -7},
        {L"", false, L"unchanged", -7},
    };
    for (const auto& c : cases)
    {
        // Set again for each case, so the cases without a comma can show that neither output was
        // written.
        CString port = L"unchanged";
        int baud = -7;
        EXPECT_EQ(SplitPortSetting(c.text, port, baud), c.split) << c.text;
        EXPECT_EQ(port, CString(c.port)) << c.text;
        EXPECT_EQ(baud, c.baud) << c.text;
    }
}

TEST(ProbeTypeNameTest, NamesTheTwoProbeTypes)
{
    // Numbers other than 0 and 1, negative ones included, give an empty name rather than a
    // fallback to one of the two.
    EXPECT_EQ(GetProbeTypeName(0), CString(L"伽玛射线"));
    EXPECT_EQ(GetProbeTypeName(1), CString(L"X射线"));
    EXPECT_TRUE(GetProbeTypeName(2).IsEmpty());
    EXPECT_TRUE(GetProbeTypeName(-1).IsEmpty());
}
}
