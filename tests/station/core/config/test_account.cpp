// Login checks, password changes and the remembered login, over the fixture.
#include "account/Account.h"
#include "account/PasswordHash.h"
#include "config/ConfigDatabase.h"
#include "fixture_database.h"

#include <gtest/gtest.h>

namespace
{
// A fixed salt gives the same hash on each run.
const BYTE kSalt[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

class AccountTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp keeps the test body from running, so no test goes on without a
        // database.
        ASSERT_TRUE(db().IsOpen());
        db().Clear();
    }
    FixtureDatabase& db() { return FixtureDatabase::Get(); }
    // The texts go into the statement as they are, so a quote has to be doubled by the caller:
    // "O''Brien" is stored as O'Brien.
    void AddUser(int id, const char* name, const std::string& storedPassword)
    {
        db().Exec("insert into vrx_user (cu_id, cu_name, cu_pwd, cu_tel) values (" + std::to_string(id) +
                  ", '" + name + "', '" + storedPassword + "', '110')");
    }
    std::string StoredPassword(int id)
    {
        return db().Text("select cu_pwd from vrx_user where cu_id=" + std::to_string(id));
    }
};

TEST_F(AccountTest, HashedUsersLogInWithTheirPasswordOnly)
{
    AddUser(1, "admin", Utf8(HashPasswordWithSalt(L"s3cret", kSalt, sizeof(kSalt), 1000)));
    AddUser(2, "O''Brien", Utf8(HashPasswordWithSalt(L"it's", kSalt, sizeof(kSalt), 1000)));

    EXPECT_EQ(CheckLogin(L"admin", L"s3cret"), kLoginAccepted);
    EXPECT_EQ(CheckLogin(L"O'Brien", L"it's"), kLoginAccepted);
    EXPECT_EQ(CheckLogin(L"admin", L"S3cret"), kLoginRejected);
    EXPECT_EQ(CheckLogin(L"nobody", L"s3cret"), kLoginRejected);
    EXPECT_EQ(CheckLogin(L"admin", L""), kLoginRejected);
}

// The third name would empty vrx_user if it were run as SQL, so the one row left at the end shows
// that it was not. A failed count would read as 0 and fail as well.
TEST_F(AccountTest, InjectionAttemptsAreJustWrongNames)
{
    AddUser(1, "admin", Utf8(HashPasswordWithSalt(L"s3cret", kSalt, sizeof(kSalt), 1000)));
    const wchar_t* names[] = {L"' or '1'='1", L"admin' --", L"x'; delete from vrx_user; --"};
    for (const wchar_t* name : names)
        EXPECT_EQ(CheckLogin(name, L"' or '1'='1"), kLoginRejected) << name;
    EXPECT_EQ(db().Integer("select count(*) from vrx_user"), 1);
}

// The row starts with a plain password. A wrong login must leave it as it is, the first right one
// replaces it with a hash, and the last login then has to pass against that hash.
TEST_F(AccountTest, PlainRowsAreUpgradedOnTheFirstSuccessfulLogin)
{
    AddUser(1, "op", "1234");
    EXPECT_EQ(CheckLogin(L"op", L"9999"), kLoginRejected);
    EXPECT_EQ(StoredPassword(1), "1234") << "a failed login changes nothing";

    EXPECT_EQ(CheckLogin(L"op", L"1234"), kLoginAccepted);
    const CString upgraded = Wide(StoredPassword(1));
    EXPECT_TRUE(IsPasswordHash(upgraded));
    EXPECT_TRUE(VerifyPassword(L"1234", upgraded));
    EXPECT_EQ(CheckLogin(L"op", L"1234"), kLoginAccepted);
}

TEST_F(AccountTest, SettingAPasswordStoresItsHash)
{
    AddUser(1, "op", "old");
    EXPECT_TRUE(SetUserPassword(1, L"n3w'pw"));
    EXPECT_TRUE(IsPasswordHash(Wide(StoredPassword(1))));
    EXPECT_EQ(CheckLogin(L"op", L"n3w'pw"), kLoginAccepted);
    EXPECT_EQ(CheckLogin(L"op", L"old"), kLoginRejected);
    // No user has id 99, so nothing is stored and the call has to say so.
    EXPECT_FALSE(SetUserPassword(99, L"x"));
}

TEST_F(AccountTest, RememberKeepsTheLoginOnlyWhenAsked)
{
    EXPECT_TRUE(RememberLogin(L"op", L"pw", TRUE));
    int autoLogin = 0;
    CString password, account;
    LoadLastAccount(&autoLogin, &password, &account);
    EXPECT_EQ(account, CString(L"op"));
    EXPECT_EQ(password, CString(L"pw"));
    EXPECT_EQ(autoLogin, 1);

    // With FALSE the call also wipes what the call above has stored, so both texts come back
    // empty.
    EXPECT_TRUE(RememberLogin(L"op", L"pw", FALSE));
    LoadLastAccount(&autoLogin, &password, &account);
    EXPECT_TRUE(account.IsEmpty());
    EXPECT_TRUE(password.IsEmpty());
    EXPECT_EQ(autoLogin, 0);

    EXPECT_TRUE(RememberLogin(L"op", L"pw", TRUE));
    EXPECT_TRUE(ForgetLogin());
    EXPECT_EQ(db().Integer("select count(*) from vrx_last_account"), 1);
    // coalesce makes NULL and an empty text alike; without it one NULL would turn the joined text
    // into NULL. The row itself stays, emptied.
    EXPECT_EQ(db().Text("select coalesce(cla_account, '') || coalesce(cla_pwd, '') from vrx_last_account"), "");
}

// The demo generator hashes with Python's hashlib; the station must accept its rows.
TEST_F(AccountTest, DemoAccountsLogInWithTheirGeneratedPasswords)
{
    db().LoadDemoData();
    for (const char* name : {"operator", "engineer"})
    {
        const CString password = FixtureDatabase::DemoPassword(name);
        ASSERT_FALSE(password.IsEmpty()) << name;
        EXPECT_EQ(CheckLogin(Wide(name), password), kLoginAccepted) << name;
        // One character more must fail, which shows that the password is really compared.
        EXPECT_EQ(CheckLogin(Wide(name), password + L"x"), kLoginRejected) << name;
    }
}
}
