// Transactions on the station's connection: statements and recordset writes between
// the start and the commit take effect together; without the commit they are undone.
#include "database/AdoDatabase.h"

#include "DbFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class TransactionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_path = dbfixture::CreateDatabase(L"transactions");
        dbfixture::Exec(m_path, "insert into vrx_calibration_test values (1, 0.0, 8.0), (1, 1.0, 6.0);");
        m_database.reset(new CADODatabase());
        ASSERT_TRUE(m_database->Open(dbfixture::ConnectionString(m_path).c_str()));
    }
    void TearDown() override
    {
        m_database.reset();
        dbfixture::DeleteDatabase(m_path);
    }
    bool Run(LPCTSTR statement)
    {
        CADORecordset recordset;
        return recordset.Open(m_database->GetActiveConnection(), statement) != FALSE;
    }
    // The points as the file holds them, read past the code under test.
    std::string Points()
    {
        return dbfixture::Scalar(m_path, "select group_concat(cct_distance || '/' || cct_voltage, ';') from "
                                         "vrx_calibration_test");
    }

    std::wstring m_path;
    std::unique_ptr<CADODatabase> m_database;
};

}  // namespace

TEST_F(TransactionTest, CommitKeepsEveryChange)
{
    {
        CDbTransaction transaction(m_database.get());
        ASSERT_TRUE(transaction.IsActive());
        ASSERT_TRUE(Run(_T("delete from vrx_calibration_test where cct_cc_id = 1")));
        ASSERT_TRUE(Run(_T("insert into vrx_calibration_test values (1, 0.0, 9.0)")));
        CADORecordset recordset;
        ASSERT_TRUE(recordset.Open(m_database->GetActiveConnection(), _T("select * from vrx_calibration_test")));
        ASSERT_TRUE(recordset.AddNew());
        ASSERT_TRUE(recordset.SetFieldValue(_T("cct_cc_id"), 1) && recordset.SetFieldValue(_T("cct_distance"), 2.0) &&
                    recordset.SetFieldValue(_T("cct_voltage"), 5.0) && recordset.Update());
        recordset.Close();
        EXPECT_TRUE(transaction.Commit());
        EXPECT_FALSE(transaction.IsActive());
    }
    EXPECT_EQ("0.0/9.0;2.0/5.0", Points());
}

TEST_F(TransactionTest, WithoutCommitNothingChanges)
{
    {
        CDbTransaction transaction(m_database.get());
        ASSERT_TRUE(Run(_T("delete from vrx_calibration_test where cct_cc_id = 1")));
        ASSERT_TRUE(Run(_T("insert into vrx_calibration_test values (1, 0.0, 9.0)")));
        // A failing statement on the way: the caller gives up.
        EXPECT_FALSE(Run(_T("insert into no_such_table values (1)")));
    }
    EXPECT_EQ("0.0/8.0;1.0/6.0", Points());
    // The connection takes the next transaction.
    CDbTransaction next(m_database.get());
    EXPECT_TRUE(next.IsActive());
    EXPECT_TRUE(next.Commit());
}

TEST_F(TransactionTest, ErrorsAreAnswersNotExceptions)
{
    ASSERT_TRUE(m_database->BeginTrans());
    EXPECT_FALSE(m_database->BeginTrans());  // one at a time
    EXPECT_FALSE(m_database->GetLastErrorString().IsEmpty());
    EXPECT_TRUE(m_database->RollbackTrans());
    EXPECT_FALSE(m_database->CommitTrans());  // none open
    EXPECT_FALSE(m_database->RollbackTrans());

    CDbTransaction none(nullptr);  // no connection (the database did not open)
    EXPECT_FALSE(none.IsActive());
    EXPECT_FALSE(none.Commit());
    m_database->Close();
    CDbTransaction closed(m_database.get());
    EXPECT_FALSE(closed.IsActive());
}
