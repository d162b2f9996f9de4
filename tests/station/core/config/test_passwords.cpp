// Password hashes and the protected remembered-login secret.
#include "account/PasswordHash.h"
#include "account/ProtectedSecret.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace
{
// Written as hex, these bytes are 000102...0e0f, the salt text that the expected hash strings
// below contain.
const BYTE kSalt[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

TEST(PasswordHashTest, NewHashesHaveTheStoredFormAndAFreshSalt)
{
    const CString first = HashPassword(L"secret");
    const CString second = HashPassword(L"secret");
    const std::wstring text = first.GetString();
    // A salt of 16 bytes gives 32 hex digits and a SHA-256 result of 32 bytes gives 64. The dollar
    // signs are escaped because a bare one means end of text in a regex.
    EXPECT_TRUE(std::regex_match(text, std::wregex(L"pbkdf2-sha256\\$100000\\$[0-9a-f]{32}\\$[0-9a-f]{64}")))
        << std::string(text.begin(), text.end());
    // The password is the same, so only the salt can make the two texts differ. Stored hashes
    // therefore can't be compared with each other to find equal passwords.
    EXPECT_NE(first, second);
    EXPECT_TRUE(IsPasswordHash(first));
}

// The same values as Python's hashlib.pbkdf2_hmac, which builds the demo database.
TEST(PasswordHashTest, MatchesTheReferenceDerivation)
{
    const struct
    {
        const wchar_t* password;
        ULONG iterations;
        const wchar_t* hash;
    } cases[] = {
        {L"secret", 100000, L"9fb99929698327fce8766dc1dd81964def05aa118e79de4775f0e17cb30d9551"},
        {L"密码'x", 100000, L"0581a5e7e302666c99aa0145816e067d43f03872674119f5a8108d23622bccd4"},
        {L"", 1000, L"c5b301b1fd61bced63f00642a2304ec674519fbd7cd83c4bc83dafe1743f9855"},
    };
    // Each case is checked both ways: deriving must give the exact text, and verifying must accept
    // it with the iteration count written in that text, 1000 or 100000. The non-ASCII password
    // also fixes how the text is turned into bytes before hashing.
    for (const auto& c : cases)
    {
        CString expected;
        expected.Format(L"pbkdf2-sha256$%lu$000102030405060708090a0b0c0d0e0f$%s", c.iterations, c.hash);
        EXPECT_EQ(HashPasswordWithSalt(c.password, kSalt, sizeof(kSalt), c.iterations), expected);
        EXPECT_TRUE(VerifyPassword(c.password, expected));
    }
}

TEST(PasswordHashTest, VerifyAcceptsOnlyTheRightPassword)
{
    const CString stored = HashPasswordWithSalt(L"secret", kSalt, sizeof(kSalt), 1000);
    EXPECT_TRUE(VerifyPassword(L"secret", stored));
    EXPECT_FALSE(VerifyPassword(L"Secret", stored));
    EXPECT_FALSE(VerifyPassword(L"secret ", stored));
    EXPECT_FALSE(VerifyPassword(L"", stored));
    // Rows that are not hashes are compared as plain text. This must not happen for a real hash,
    // or the stored text itself would work as a password.
    EXPECT_FALSE(VerifyPassword(stored, stored)) << "the stored text is not a password";
}

TEST(PasswordHashTest, OldPlainRowsStillVerifyButEmptyNeverDoes)
{
    EXPECT_FALSE(IsPasswordHash(L"123456"));
    EXPECT_TRUE(VerifyPassword(L"123456", L"123456"));
    EXPECT_FALSE(VerifyPassword(L"12345", L"123456"));
    // An empty password is refused against an empty stored value, although the table above shows
    // that it verifies against a real hash of the empty text.
    EXPECT_FALSE(VerifyPassword(L"", L"")) << "a NULL password never matched";
}

TEST(PasswordHashTest, DamagedHashesAreNotHashes)
{
    // Each text breaks the form in some way: a zero, negative or too large iteration count
    // (99999999999 does not fit in 32 bits), a salt with an odd number of digits or with non-hex
    // letters, another algorithm name, an extra field, or an empty or short digest.
    const wchar_t* damaged[] = {
        L"pbkdf2-sha256$0$00112233$",
        L"pbkdf2-sha256$100000$0011$",
        L"pbkdf2-sha256$100000$001$aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
        L"pbkdf2-sha256$100000$zz11$aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
        L"pbkdf2-sha256$99999999999$0011$aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
        L"pbkdf2-sha256$-5$0011$aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
        L"pbkdf2-sha1$1000$0011$aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
        L"pbkdf2-sha256$1000$0011$aaaa$aa",
        L"pbkdf2-sha256$1000$0011$aaaa",
    };
    for (const wchar_t* stored : damaged)
    {
        EXPECT_FALSE(IsPasswordHash(stored)) << stored;
        EXPECT_FALSE(VerifyPassword(L"secret", stored)) << stored;
    }
}

TEST(ProtectedSecretTest, RoundTripsWithoutKeepingTheSecretInClear)
{
    const CString secret = L"p@ss'密码";
    const CString stored = ProtectSecret(secret);
    ASSERT_TRUE(IsProtectedSecret(stored));
    EXPECT_EQ(stored.Find(L"p@ss"), -1);
    EXPECT_EQ(UnprotectSecret(stored), secret);
    // Because the text differs each time, two stored values can't be compared to see whether the
    // secret changed; they have to be unprotected first.
    EXPECT_NE(ProtectSecret(secret), stored) << "each protection is salted";
}

TEST(ProtectedSecretTest, EmptyOldAndDamagedValues)
{
    EXPECT_TRUE(ProtectSecret(CString()).IsEmpty());
    // A value without the dpapi$ mark is returned unchanged, so logins remembered in the old form
    // still work. With the mark, a value that can't be decoded or decrypted gives empty text
    // instead of the raw value.
    EXPECT_EQ(UnprotectSecret(L"plain-old"), CString(L"plain-old"));
    EXPECT_TRUE(UnprotectSecret(L"dpapi$zz").IsEmpty());
    EXPECT_TRUE(UnprotectSecret(L"dpapi$00112233").IsEmpty());
}
}
