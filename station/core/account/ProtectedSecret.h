// The remembered login's password is kept protected for the Windows user that
// saved it ("dpapi$<hex>"), never in clear.
#ifndef VORNA_STATION_CORE_ACCOUNT_PROTECTEDSECRET_H
#define VORNA_STATION_CORE_ACCOUNT_PROTECTEDSECRET_H

#include <afx.h>

// Protected form of a secret; empty for an empty secret or when protection fails.
CString ProtectSecret(const CString& secret);
// The secret again. A value saved in clear by an older station comes back as it
// is; a damaged or foreign one comes back empty.
CString UnprotectSecret(const CString& stored);
// TRUE when the stored value is in the protected form.
bool IsProtectedSecret(const CString& stored);

#endif  // VORNA_STATION_CORE_ACCOUNT_PROTECTEDSECRET_H
