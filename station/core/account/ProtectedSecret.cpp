/*
 * Converts a secret to and from text that Windows data protection (DPAPI) has encrypted for the
 * current user. ProtectSecret encrypts the UTF-16 bytes and writes them as hex behind a prefix;
 * UnprotectSecret undoes the steps in reverse. The prefix alone tells protected text from clear
 * text, and both directions must use the same entropy.
 */
#include "account/ProtectedSecret.h"

#include "account/PasswordHash.h"

#include <wincrypt.h>

#include <vector>

namespace
{
const wchar_t kPrefix[] = L"dpapi$";
// Must equal the length of kPrefix; the hex is read from this offset.
const int kPrefixLength = 6;
// Ties the protected blobs to this use, so another program's blob is not taken.
const char kEntropy[] = "VORNA remembered login";

DATA_BLOB EntropyBlob()
{
    DATA_BLOB blob;
    blob.pbData = reinterpret_cast<BYTE*>(const_cast<char*>(kEntropy));
    // Leaves out the terminator. A change to these bytes makes values already saved undecryptable.
    blob.cbData = sizeof(kEntropy) - 1;
    return blob;
}

bool FromHex(LPCWSTR hex, int length, std::vector<BYTE>& out)
{
    if (length <= 0 || length % 2 != 0)
        return false;
    out.resize(static_cast<size_t>(length / 2));
    for (int i = 0; i < length; ++i)
    {
        const wchar_t c = hex[i];
        int value;
        if (c >= L'0' && c <= L'9')
            value = c - L'0';
        else if (c >= L'a' && c <= L'f')
            value = c - L'a' + 10;
        else if (c >= L'A' && c <= L'F')
            value = c - L'A' + 10;
        else
            return false;
        BYTE& target = out[static_cast<size_t>(i / 2)];
        // The even digit sets the high half and the odd one is added to it: "3f" gives 0x30, then
        // 0x3F.
        target = static_cast<BYTE>(i % 2 == 0 ? value << 4 : target | value);
    }
    return true;
}
}

bool IsProtectedSecret(const CString& stored)
{
    // The prefix with nothing behind it does not count as protected.
    return stored.GetLength() > kPrefixLength && stored.Left(kPrefixLength) == kPrefix;
}

CString ProtectSecret(const CString& secret)
{
    if (secret.IsEmpty())
        return CString();
    DATA_BLOB input;
    input.pbData = reinterpret_cast<BYTE*>(const_cast<wchar_t*>(secret.GetString()));
    input.cbData = static_cast<DWORD>(secret.GetLength() * sizeof(wchar_t));
    DATA_BLOB entropy = EntropyBlob();
    DATA_BLOB output = {};
    // With this flag the call fails instead of showing a prompt.
    if (!CryptProtectData(&input, NULL, &entropy, NULL, NULL, CRYPTPROTECT_UI_FORBIDDEN, &output))
        return CString();
    CString stored = CString(kPrefix) + BytesToHex(output.pbData, output.cbData);
    // DPAPI allocates the output with LocalAlloc, so it is released here.
    LocalFree(output.pbData);
    return stored;
}

CString UnprotectSecret(const CString& stored)
{
    if (!IsProtectedSecret(stored))
        return stored;
    std::vector<BYTE> blob;
    if (!FromHex(stored.GetString() + kPrefixLength, stored.GetLength() - kPrefixLength, blob))
        return CString();
    DATA_BLOB input;
    input.pbData = blob.data();
    input.cbData = static_cast<DWORD>(blob.size());
    DATA_BLOB entropy = EntropyBlob();
    DATA_BLOB output = {};
    if (!CryptUnprotectData(&input, NULL, &entropy, NULL, NULL, CRYPTPROTECT_UI_FORBIDDEN, &output))
        return CString();
    // The terminator was not encrypted, so the length comes from the byte count: 16 bytes are 8
    // characters.
    CString secret(reinterpret_cast<const wchar_t*>(output.pbData),
                   static_cast<int>(output.cbData / sizeof(wchar_t)));
    // Wiped before the release, while the memory still belongs to this call.
    SecureZeroMemory(output.pbData, output.cbData);
    LocalFree(output.pbData);
    return secret;
}
