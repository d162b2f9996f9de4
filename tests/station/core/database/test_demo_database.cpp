// The default config.mdb the build puts next to the programs: the station can run on it
// at once, and it holds no password in clear.
#include "database/AdoDatabase.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace {

class DemoDataBase : public UDataBase {
public:
    DemoDataBase() = default;
};

// Opens the config.mdb that lies in the folder of the running test program. It is a shared build
// product and not a fresh copy, so the tests only read from it.
class DemoDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        wchar_t exe[MAX_PATH] = {};
        GetModuleFileNameW(nullptr, exe, MAX_PATH);
        std::wstring folder(exe);
        // Cuts the program name but keeps the last backslash, so the file name can be appended
        // directly.
        folder.erase(folder.find_last_of(L'\\') + 1);
        CString connection = _T("Provider=Microsoft.Jet.OLEDB.4.0; Data Source=");
        connection += (folder + L"config.mdb").c_str();
        ASSERT_TRUE(m_db.Open(connection)) << "config.mdb is missing next to the test program";
    }
    // The statement must name its result column n, because the value is read by that name.
    int Count(LPCTSTR statement)
    {
        CADORecordset recordset;
        EXPECT_TRUE(m_db.Query(&recordset, statement)) << recordset.GetLastErrorString().GetString();
        // Stays at -1 if the read gives no value, which fails both the exact counts and the
        // greater-than-zero checks.
        int count = -1;
        recordset.GetFieldValue(_T("n"), count);
        return count;
    }
    DemoDataBase m_db;
};

TEST_F(DemoDatabaseTest, HoldsWhatTheStationNeedsToRunInSimulation)
{
    // Channels 0 to 5 make six. A task without a matching probe or user drops out of the join, and
    // distinct stops a second task on one channel from hiding a missing channel.
    EXPECT_EQ(6, Count(_T("select count(distinct ct_channel) as n from vrx_task, vrx_probe, vrx_user ")
                       _T("where ct_cp_id = cp_id and ct_cu_id = cu_id and ct_channel between 0 and 5")));
    EXPECT_GT(Count(_T("select count(*) as n from vrx_probe where cp_type = 0")), 0);
    // The pattern asks for a COM port followed by a comma and its settings.
    EXPECT_GT(Count(_T("select count(*) as n from vrx_probe where cp_type = 1 and cp_xray_com like 'COM%,%'")), 0);
    // Every channel's task finds a calibration for its material, with a zero point.
    EXPECT_EQ(6, Count(_T("select count(distinct ct_channel) as n from vrx_task, vrx_calibration, vrx_calibration_test ")
                       _T("where cc_channel = ct_channel and cc_cm_id = ct_cm_id and cct_cc_id = cc_id ")
                       _T("and cct_distance = 0.00000")));
    EXPECT_GT(Count(_T("select count(*) as n from vrx_material")), 0);
    EXPECT_EQ(1, Count(_T("select count(*) as n from vrx_disp")));
    EXPECT_EQ(1, Count(_T("select count(*) as n from vrx_agc")));
    EXPECT_EQ(0, Count(_T("select count(*) as n from vrx_last_account")));
}

TEST_F(DemoDatabaseTest, AccountsKeepOnlySaltedHashes)
{
    CADORecordset users;
    ASSERT_TRUE(m_db.Query(&users, _T("select cu_name, cu_pwd from vrx_user")));
    // Without this check an empty table would skip the loop and pass.
    ASSERT_GT(users.GetRecordCount(), 0);
    const std::wregex format(L"pbkdf2-sha256\\$100000\\$[0-9a-f]{32}\\$[0-9a-f]{64}");
    CString salts;
    for (; !users.IsEOF(); users.MoveNext()) {
        CString name, stored;
        ASSERT_TRUE(users.GetFieldValue(_T("cu_name"), name));
        ASSERT_TRUE(users.GetFieldValue(_T("cu_pwd"), stored));
        EXPECT_TRUE(std::regex_match(std::wstring(stored.GetString()), format)) << name.GetString();
        // The salt starts after "pbkdf2-sha256$" (14 characters) and "100000$" (7 more), so at
        // index 21, and is 32 hex digits long.
        CString salt = stored.Mid(21, 32);
        // Searched before this salt is added, or it would always find itself.
        EXPECT_EQ(-1, salts.Find(salt)) << "two accounts share a salt";
        // The semicolon keeps a match from running across the end of one salt into the next.
        salts += salt + _T(";");
    }
}

}  // namespace
