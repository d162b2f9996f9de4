/*
 * Checks and changes operator passwords in vrx_user and hands the remembered login to
 * SaveLastAccount. Passwords are hashed before they are written and go through VerifyPassword when
 * they are checked. The login that upgrades a clear row and the password change take the same
 * path: Edit, then SetPasswordField, then Update.
 */
#include "account/Account.h"

#include "account/PasswordHash.h"
#include "config/ConfigDatabase.h"
#include "database/AdoDatabase.h"

namespace
{
const wchar_t kPasswordColumn[] = L"cu_pwd";
// Checked when the name matches no row, so an unknown name takes as long as a
// wrong password and the time does not tell which names exist.
const wchar_t kUnknownUserHash[] =
    L"pbkdf2-sha256$100000$00000000000000000000000000000000$"
    L"6ee86febb06531c5d2a4b2c83d34ea22364298c185656fdd12150276743e0d4d";
}

LoginResult CheckLogin(const CString& account, const CString& password)
{
    CString statement;
    statement.Format(L"select cu_id, cu_pwd from vrx_user where cu_name='%s'",
                     SqlEscape(account).GetString());
    CADORecordset recordset;
    if (!UDataBase::GetInstance()->Query(&recordset, statement.GetString()))
        return kLoginUnavailable;

    LoginResult result = kLoginRejected;
    // The result is dropped, so the login stays rejected. The count in kUnknownUserHash equals
    // kPasswordIterations (100000); if one changes the other must follow, or the two times drift
    // apart.
    if (recordset.GetRecordCount() == 0)
        VerifyPassword(password, kUnknownUserHash);
    else
    {
        for (; !recordset.IsEOF(); recordset.MoveNext())
        {
            CString stored;
            // Several rows may share the name; the first one whose password verifies decides.
            if (!recordset.GetFieldValue(kPasswordColumn, stored) ||
                !VerifyPassword(password, stored))
                continue;
            result = kLoginAccepted;
            // The typed password has just been proved right, so the clear row can be rewritten
            // from it. The login stays accepted even if the rewrite fails.
            if (!IsPasswordHash(stored))
            {
                recordset.Edit();
                if (SetPasswordField(recordset, password))
                    recordset.Update();
            }
            break;
        }
    }
    recordset.Close();
    return result;
}

// The recordset must have been selected with cu_pwd, and the caller does the Edit before and the
// Update after.
BOOL SetPasswordField(CADORecordset& recordset, const CString& password)
{
    const CString hash = HashPassword(password);
    if (hash.IsEmpty())
        return FALSE;
    return recordset.SetFieldValue(kPasswordColumn, hash);
}

BOOL SetUserPassword(int userId, const CString& password)
{
    CString statement;
    statement.Format(L"select cu_id, cu_pwd from vrx_user where cu_id=%d", userId);
    CADORecordset recordset;
    BOOL written = FALSE;
    if (UDataBase::GetInstance()->Query(&recordset, statement.GetString()) &&
        recordset.GetRecordCount() != 0)
    {
        recordset.Edit();
        // A failed hash skips Update, so the row keeps its old password.
        written = SetPasswordField(recordset, password) && recordset.Update();
    }
    recordset.Close();
    return written;
}

BOOL RememberLogin(const CString& account, const CString& password, BOOL autoLogin)
{
    if (!autoLogin)
        return ForgetLogin();
    return SaveLastAccount(account, password, 1);
}

BOOL ForgetLogin()
{
    return SaveLastAccount(CString(), CString(), 0);
}
