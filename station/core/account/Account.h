// What the login page and the user dialog need of the operator accounts:
// checking a login, setting a password and remembering the last login.
#ifndef VORNA_STATION_CORE_ACCOUNT_ACCOUNT_H
#define VORNA_STATION_CORE_ACCOUNT_ACCOUNT_H

#include <afx.h>

class CADORecordset;

enum LoginResult
{
    kLoginAccepted,    // name and password match a row of vrx_user
    kLoginRejected,    // no such user, or the wrong password
    kLoginUnavailable, // the statement could not run (no database)
};

// Checks the typed name and password against vrx_user. A row still holding its
// password in clear is rewritten to the hash form on a successful check.
LoginResult CheckLogin(const CString& account, const CString& password);

// Stores the hash of the password in the cu_pwd field of a row being added or
// edited; FALSE, and nothing stored, when hashing fails.
BOOL SetPasswordField(CADORecordset& recordset, const CString& password);
// Sets the password of an existing user; FALSE when the row is missing or not written.
BOOL SetUserPassword(int userId, const CString& password);

// After a successful login: keeps account and password (protected) when the
// operator asked for it, and forgets them otherwise.
BOOL RememberLogin(const CString& account, const CString& password, BOOL autoLogin);
// Empties the remembered login.
BOOL ForgetLogin();

#endif  // VORNA_STATION_CORE_ACCOUNT_ACCOUNT_H
