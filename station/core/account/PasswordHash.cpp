/*
 * Turns passwords into salted PBKDF2 text and checks typed passwords against stored text.
 * HashPassword draws a salt and HashPasswordWithSalt derives the hash and formats it.
 * VerifyPassword goes the other way: ParseStoredHash recovers salt, count and hash, DerivePbkdf2
 * repeats the derivation with them, and EqualInConstantTime compares the results. Text that does
 * not parse as a hash is compared as a clear password.
 */
#include "account/PasswordHash.h"

#include <bcrypt.h>

#include <cwchar>
#include <vector>

namespace
{
const wchar_t kHashScheme[] = L"pbkdf2-sha256";
// A stored count above this is taken as damage, not as a reason to stall the login.
const ULONG kMaxIterations = 10000000;
// Limit for each hex field: 64 bytes, that is 128 digits.
const ULONG kMaxHexBytes = 64;
// A shorter stored hash is refused, since a few bytes would match too many passwords: a single
// byte would match about one in 256.
const size_t kMinHashBytes = 16;

bool IsNtSuccess(NTSTATUS status) { return status >= 0; }

// Wipes a buffer that held a secret when it goes out of scope.
class SecretBytes
{
public:
    explicit SecretBytes(size_t size) : m_bytes(size) {}
    ~SecretBytes() { SecureZeroMemory(m_bytes.data(), m_bytes.size()); }
    SecretBytes(const SecretBytes&) = delete;
    SecretBytes& operator=(const SecretBytes&) = delete;
    BYTE* data() { return m_bytes.data(); }
    size_t size() const { return m_bytes.size(); }
    // Set the size before a secret goes in: the destructor wipes only the current size, and a
    // vector that grows may leave its old block behind unwiped.
    void resize(size_t size) { m_bytes.resize(size); }

private:
    std::vector<BYTE> m_bytes;
};

void ToUtf8(const CString& text, SecretBytes& out)
{
    out.resize(0);
    if (text.IsEmpty())
        return;
    // The first call only measures. The length is passed explicitly, so no terminator is counted
    // or hashed; a single é, for instance, gives 2 bytes.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.GetString(), text.GetLength(), NULL, 0,
                                         NULL, NULL);
    if (size <= 0)
        return;
    out.resize(static_cast<size_t>(size));
    WideCharToMultiByte(CP_UTF8, 0, text.GetString(), text.GetLength(),
                        reinterpret_cast<char*>(out.data()), size, NULL, NULL);
}

bool DerivePbkdf2(const CString& password, const BYTE* salt, ULONG saltBytes, ULONG iterations,
                  BYTE* out, ULONG outBytes)
{
    BCRYPT_ALG_HANDLE algorithm = NULL;
    // PBKDF2 in CNG runs on an HMAC provider, hence the flag; a plain SHA-256 handle would be
    // refused.
    if (!IsNtSuccess(BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA256_ALGORITHM, NULL,
                                                 BCRYPT_ALG_HANDLE_HMAC_FLAG)))
        return false;
    SecretBytes utf8(0);
    ToUtf8(password, utf8);
    BYTE empty = 0; // an empty password still needs a valid pointer
    const NTSTATUS status = BCryptDeriveKeyPBKDF2(
        algorithm, utf8.size() ? utf8.data() : &empty, static_cast<ULONG>(utf8.size()),
        const_cast<BYTE*>(salt), saltBytes, iterations, out, outBytes, 0);
    // Closed before the status is looked at, so a failed derivation does not leak the handle.
    BCryptCloseAlgorithmProvider(algorithm, 0);
    return IsNtSuccess(status);
}

int HexDigitValue(wchar_t c)
{
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    if (c >= L'a' && c <= L'f')
        return c - L'a' + 10;
    if (c >= L'A' && c <= L'F')
        return c - L'A' + 10;
    return -1;
}

bool FromHex(const CString& hex, std::vector<BYTE>& out)
{
    const int length = hex.GetLength();
    // Refusing an empty field here means that a parsed hash always has a salt.
    if (length == 0 || length % 2 != 0 || static_cast<ULONG>(length / 2) > kMaxHexBytes)
        return false;
    out.resize(static_cast<size_t>(length / 2));
    for (int i = 0; i < length; i += 2)
    {
        const int high = HexDigitValue(hex[i]);
        const int low = HexDigitValue(hex[i + 1]);
        if (high < 0 || low < 0)
            return false;
        // Two digits make a byte: "3f" gives 3 << 4 | 15 = 63.
        out[static_cast<size_t>(i / 2)] = static_cast<BYTE>(high << 4 | low);
    }
    return true;
}

struct StoredHash
{
    ULONG iterations = 0;
    std::vector<BYTE> salt;
    std::vector<BYTE> hash;
};

// Splits "scheme$iterations$salt$hash"; false for anything that is not that form.
bool ParseStoredHash(const CString& stored, StoredHash& parsed)
{
    CString parts[4];
    int start = 0;
    for (int i = 0; i < 4; ++i)
    {
        const int dollar = stored.Find(L'$', start);
        // The first three parts must end at a dollar sign and the fourth must not contain one, so
        // the text has exactly three of them.
        if ((i < 3) != (dollar >= 0))
            return false;
        parts[i] = dollar >= 0 ? stored.Mid(start, dollar - start) : stored.Mid(start);
        start = dollar + 1;
    }
    // Nine digits give at most 999999999, which fits an unsigned long, so wcstoul cannot overflow.
    if (parts[0] != kHashScheme || parts[1].IsEmpty() || parts[1].GetLength() > 9)
        return false;
    // wcstoul alone would also take leading blanks, a sign or trailing text.
    for (int i = 0; i < parts[1].GetLength(); ++i)
        if (parts[1][i] < L'0' || parts[1][i] > L'9')
            return false;
    const unsigned long iterations = wcstoul(parts[1].GetString(), NULL, 10);
    if (iterations == 0 || iterations > kMaxIterations)
        return false;
    parsed.iterations = static_cast<ULONG>(iterations);
    // On false the fields may be partly filled; use them only after true.
    return FromHex(parts[2], parsed.salt) && FromHex(parts[3], parsed.hash) &&
           parsed.hash.size() >= kMinHashBytes;
}

// Compares without leaving early, so the time taken tells nothing about the match.
bool EqualInConstantTime(const BYTE* a, size_t aSize, const BYTE* b, size_t bSize)
{
    const size_t size = aSize > bSize ? aSize : bSize;
    // Missing bytes count as 0 below, so the size has to be compared separately: {1} and {1, 0}
    // differ in no byte but must not match.
    unsigned difference = aSize == bSize ? 0u : 1u;
    for (size_t i = 0; i < size; ++i)
    {
        const BYTE x = i < aSize ? a[i] : 0;
        const BYTE y = i < bSize ? b[i] : 0;
        difference |= static_cast<unsigned>(x ^ y);
    }
    return difference == 0;
}
}

// With the default sizes the text is 13 + 1 + 6 + 1 + 32 + 1 + 64 = 118 characters, which the
// password column has to hold. A salt that is empty or over 64 bytes, or a count of 0 or above
// kMaxIterations, gives text that ParseStoredHash refuses.
CString HashPasswordWithSalt(const CString& password, const BYTE* salt, ULONG saltBytes,
                             ULONG iterations)
{
    BYTE hash[kPasswordHashBytes];
    if (!DerivePbkdf2(password, salt, saltBytes, iterations, hash, sizeof(hash)))
        return CString();
    CString stored;
    stored.Format(L"%s$%lu$%s$%s", kHashScheme, iterations, BytesToHex(salt, saltBytes).GetString(),
                  BytesToHex(hash, sizeof(hash)).GetString());
    return stored;
}

// Each call draws a new salt, so hashing the same password twice gives different text; compare
// through VerifyPassword, not by hashing again.
CString HashPassword(const CString& password)
{
    BYTE salt[kPasswordSaltBytes];
    if (!IsNtSuccess(BCryptGenRandom(NULL, salt, sizeof(salt), BCRYPT_USE_SYSTEM_PREFERRED_RNG)))
        return CString();
    return HashPasswordWithSalt(password, salt, sizeof(salt), kPasswordIterations);
}

bool IsPasswordHash(const CString& stored)
{
    StoredHash parsed;
    return ParseStoredHash(stored, parsed);
}

bool VerifyPassword(const CString& password, const CString& stored)
{
    // Without this, an empty typed password would equal an empty stored value in the clear
    // comparison below.
    if (stored.IsEmpty())
        return false;
    StoredHash parsed;
    if (ParseStoredHash(stored, parsed))
    {
        // Length, salt and count come from the stored text, not from the constants, so existing
        // rows still verify after the constants are changed.
        std::vector<BYTE> derived(parsed.hash.size());
        if (!DerivePbkdf2(password, parsed.salt.data(), static_cast<ULONG>(parsed.salt.size()),
                          parsed.iterations, derived.data(), static_cast<ULONG>(derived.size())))
            return false;
        return EqualInConstantTime(derived.data(), derived.size(), parsed.hash.data(),
                                   parsed.hash.size());
    }
    // An old row in clear: compared once more, then replaced by the login.
    return EqualInConstantTime(reinterpret_cast<const BYTE*>(password.GetString()),
                               static_cast<size_t>(password.GetLength()) * sizeof(wchar_t),
                               reinterpret_cast<const BYTE*>(stored.GetString()),
                               static_cast<size_t>(stored.GetLength()) * sizeof(wchar_t));
}

CString BytesToHex(const BYTE* data, size_t size)
{
    static const wchar_t digits[] = L"0123456789abcdef";
    CString hex;
    hex.Preallocate(static_cast<int>(size * 2));
    for (size_t i = 0; i < size; ++i)
    {
        // High half first, as both FromHex functions expect: 0xA7 becomes "a7".
        hex += digits[data[i] >> 4];
        hex += digits[data[i] & 0x0F];
    }
    return hex;
}
