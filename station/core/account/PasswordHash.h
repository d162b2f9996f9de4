// Operator passwords are kept as salted, slow hashes:
//   "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>"
// PBKDF2-HMAC-SHA256 over the UTF-8 bytes of the password, lower-case hex.
#ifndef VORNA_STATION_CORE_ACCOUNT_PASSWORDHASH_H
#define VORNA_STATION_CORE_ACCOUNT_PASSWORDHASH_H

#include <afx.h>

const ULONG kPasswordIterations = 100000;
const ULONG kPasswordSaltBytes = 16;
const ULONG kPasswordHashBytes = 32;

// A fresh hash with a random salt; empty when the system's crypto fails
// (callers then store nothing rather than the password itself).
CString HashPassword(const CString& password);
// The same with a given salt and count (the stored form of an existing hash).
CString HashPasswordWithSalt(const CString& password, const BYTE* salt, ULONG saltBytes,
                             ULONG iterations);

// TRUE when the stored text has the hash form (and not an old plain password).
bool IsPasswordHash(const CString& stored);

// Compares a typed password with a stored one in constant time. Rows of the old
// plain form still verify (they are upgraded by the login); an empty stored
// value never does.
bool VerifyPassword(const CString& password, const CString& stored);

// Lower-case hex of the bytes, two digits each.
CString BytesToHex(const BYTE* data, size_t size);

#endif  // VORNA_STATION_CORE_ACCOUNT_PASSWORDHASH_H
