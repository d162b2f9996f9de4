/*
 * Turns single lookups and updates on the configuration database into plain functions. Most build
 * a statement from the channel and material ids and hand it to ReadFirstRow or WriteFirstRow,
 * which open a recordset on the shared connection, touch one column of the first row and close it
 * again. The functions that read or write several columns, or must leave their outputs alone, work
 * on the recordset directly. Each call runs its own query and nothing is cached here.
 */
#include "config/ConfigDatabase.h"

#include "account/ProtectedSecret.h"
#include "database/AdoDatabase.h"

#include <cstdlib>

const wchar_t kStandardMaterialCode[] = L"标准";

namespace
{
// Opens the statement on the shared connection; true when it ran and has a row.
bool OpenWithRow(CADORecordset& recordset, const CString& statement)
{
    // The row count is tested because a query that matches nothing still succeeds.
    return UDataBase::GetInstance()->Query(&recordset, statement.GetString()) &&
           recordset.GetRecordCount() != 0;
}

// Gives the fallback when the query fails, has no row or the column cannot be read.
template <typename T> T ReadFirstRow(const CString& statement, LPCTSTR column, T fallback)
{
    CADORecordset recordset;
    T value = fallback;
    // The fallback is put back because the int overload of GetFieldValue sets its output to 0 when
    // it fails.
    if (OpenWithRow(recordset, statement) && !recordset.GetFieldValue(column, value))
        value = fallback;
    recordset.Close();
    return value;
}

// True only when a row was found, the column was set and the update went through.
template <typename T> bool WriteFirstRow(const CString& statement, LPCTSTR column, T value)
{
    CADORecordset recordset;
    bool written = false;
    if (OpenWithRow(recordset, statement))
    {
        // SetFieldValue refuses to write unless Edit or AddNew has been called first.
        recordset.Edit();
        // A failed set leaves the edit pending; Close cancels it.
        written = recordset.SetFieldValue(column, value) && recordset.Update();
    }
    recordset.Close();
    return written;
}

CString CalibStatement(LPCTSTR columns, int channel, int materialId)
{
    CString statement;
    // The column list goes in as it stands, so callers pass fixed names only; the ids are
    // formatted as integers.
    statement.Format(L"select %s from vrx_calibration where cc_channel=%d and cc_cm_id=%d", columns,
                     channel, materialId);
    return statement;
}

CString TaskStatement(LPCTSTR columns, int channel)
{
    CString statement;
    statement.Format(L"select %s from vrx_task where ct_channel=%d", columns, channel);
    return statement;
}

const wchar_t kLastAccountStatement[] = L"select top 1 * from vrx_last_account";
}

CString QueryMaterialCode(int materialId)
{
    // The standard material has no row, so its code comes from the constant.
    if (materialId == -1)
        return kStandardMaterialCode;
    CString statement;
    statement.Format(L"select cm_code,cm_id from vrx_material where cm_id=%d", materialId);
    return ReadFirstRow<CString>(statement, L"cm_code", CString());
}

int QueryChannelProbeType(int channel)
{
    CString statement;
    // The join goes from the channel's task to its probe, so a channel without a task gives 0, the
    // same value as a gamma probe.
    statement.Format(
        L"select cp_type from vrx_task, vrx_probe where ct_cp_id = cp_id and ct_channel=%d",
        channel);
    return ReadFirstRow<int>(statement, L"cp_type", 0);
}

double QueryCalibZero(int channel, int materialId)
{
    return ReadFirstRow<double>(CalibStatement(L"cc_zero", channel, materialId), L"cc_zero", 0.0);
}

double QueryCalibZeroOffset(int channel, int materialId)
{
    return ReadFirstRow<double>(CalibStatement(L"cc_zero_offset", channel, materialId),
                                L"cc_zero_offset", 0.0);
}

int QueryCalibTimes(int channel, int materialId)
{
    return ReadFirstRow<int>(CalibStatement(L"cc_times", channel, materialId), L"cc_times", 0);
}

double QueryCalibFactor(int channel, int materialId)
{
    // 1.0 is also the factor a ChannelConfig starts with, so an uncalibrated channel ends up with
    // the same value either way.
    return ReadFirstRow<double>(CalibStatement(L"cc_mf", channel, materialId), L"cc_mf", 1.0);
}

void SaveCalibZero(int channel, int materialId, double value)
{
    // Unlike SaveCalibFactor, this does not tell the caller whether the write took place.
    WriteFirstRow<double>(CalibStatement(L"cc_zero", channel, materialId), L"cc_zero", value);
}

bool SaveCalibFactor(int channel, int materialId, double value)
{
    return WriteFirstRow<double>(CalibStatement(L"cc_mf, cc_id", channel, materialId), L"cc_mf",
                                 value);
}

void SaveTaskMaterial(int channel, int materialId)
{
    WriteFirstRow<int>(TaskStatement(L"ct_id, ct_cm_id", channel), L"ct_cm_id", materialId);
}

void SaveTaskTarget(int channel, double targetMm)
{
    WriteFirstRow<double>(TaskStatement(L"ct_id, ct_dream_distance", channel),
                          L"ct_dream_distance", targetMm);
}

bool QueryZeroSettings(int channel, double& threshold, double& period)
{
    CString statement;
    statement.Format(L"select cp_id,cp_zero_threshold, cp_zero_period from vrx_task,vrx_probe "
                     L"where ct_cp_id = cp_id and ct_channel=%d",
                     channel);
    CADORecordset recordset;
    const bool found = OpenWithRow(recordset, statement);
    // Assigned only with a row, which lets CConfig pass its own fields and keep their defaults.
    if (found)
    {
        recordset.GetFieldValue(L"cp_zero_threshold", threshold);
        recordset.GetFieldValue(L"cp_zero_period", period);
    }
    recordset.Close();
    return found;
}

bool QueryZeroVoltage(int channel, int materialId, double& voltage)
{
    CString statement;
    // The calibration row for this channel and material leads to its test points through
    // cct_cc_id; only the point stored at distance 0 matches.
    statement.Format(L"select cct_voltage from  vrx_calibration, vrx_calibration_test where "
                     L"cc_id = cct_cc_id and cc_channel=%d and cc_cm_id=%d and cct_distance = "
                     L"0.00000",
                     channel, materialId);
    CADORecordset recordset;
    const bool found = OpenWithRow(recordset, statement);
    if (found)
        recordset.GetFieldValue(L"cct_voltage", voltage);
    recordset.Close();
    return found;
}

void LoadLastAccount(int* autoLogin, CString* password, CString* account)
{
    CADORecordset recordset;
    if (OpenWithRow(recordset, kLastAccountStatement))
    {
        // Each output is optional: a null pointer skips that column.
        if (account)
            recordset.GetFieldValue(L"cla_account", *account);
        CString stored;
        // Read into a local first, so the caller's string changes only after the stored form was
        // read.
        if (password && recordset.GetFieldValue(L"cla_pwd", stored))
            *password = UnprotectSecret(stored);
        if (autoLogin)
            recordset.GetFieldValue(L"cla_auto_login", *autoLogin);
    }
    recordset.Close();
}

BOOL SaveLastAccount(const CString& account, const CString& password, int autoLogin)
{
    CADORecordset recordset;
    if (!UDataBase::GetInstance()->Query(&recordset, kLastAccountStatement))
        return FALSE;
    // The chain below stops at the first step that fails, so Update is reached only with all three
    // columns set. Otherwise Close cancels the pending edit and the stored login stays as it was.
    bool ready = true;
    if (recordset.GetRecordCount() != 0)
        recordset.Edit();
    else
        ready = recordset.AddNew() != FALSE;
    // A secret that cannot be protected is not remembered rather than kept in clear.
    const bool written = ready && recordset.SetFieldValue(L"cla_account", account) &&
                         recordset.SetFieldValue(L"cla_pwd", ProtectSecret(password)) &&
                         recordset.SetFieldValue(L"cla_auto_login", autoLogin) &&
                         recordset.Update();
    recordset.Close();
    return written ? TRUE : FALSE;
}

CString GetProbeTypeName(int type)
{
    switch (type)
    {
    case 0:
        return L"伽玛射线";
    case 1:
        return L"X射线";
    default:
        return CString();
    }
}

bool SplitPortSetting(const CString& text, CString& port, int& baud)
{
    if (text.IsEmpty())
        return false;
    // The first comma divides the text: in "COM3,9600" it is at index 4, so Left gives "COM3" and
    // the number is read from index 5.
    const int comma = text.Find(L',');
    if (comma < 0)
        return false;
    port = text.Left(comma);
    // _wtoi stops at the first character that is not a digit, so "9600,n" still gives 9600, and
    // "COM3," gives 0.
    baud = _wtoi(text.GetString() + comma + 1);
    return true;
}
