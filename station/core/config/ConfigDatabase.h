// The small query operations over config.mdb shared by the configuration record,
// the channels and the dialogs. Each reads or writes the first row of its
// statement only; a failed query or a missing row gives the default shown.
#ifndef VORNA_STATION_CORE_CONFIG_CONFIGDATABASE_H
#define VORNA_STATION_CORE_CONFIG_CONFIGDATABASE_H

#include <afx.h>

// Code of the standard material (id -1), which never stands in the table.
extern const wchar_t kStandardMaterialCode[];

// cm_code of the material; "标准" for -1 without a query; empty when no row.
CString QueryMaterialCode(int materialId);
// cp_type of the probe of the channel's task; 0 when no row.
int QueryChannelProbeType(int channel);

// Columns of the channel's calibration row for the material.
double QueryCalibZero(int channel, int materialId);       // cc_zero, 0.0
double QueryCalibZeroOffset(int channel, int materialId); // cc_zero_offset, 0.0
int QueryCalibTimes(int channel, int materialId);         // cc_times, 0
double QueryCalibFactor(int channel, int materialId);     // cc_mf, 1.0
// Writes cc_zero; nothing without a row.
void SaveCalibZero(int channel, int materialId, double value);
// Writes cc_mf; true only when the row was found and written.
bool SaveCalibFactor(int channel, int materialId, double value);

// Write into the channel's (first) task row.
void SaveTaskMaterial(int channel, int materialId);
void SaveTaskTarget(int channel, double targetMm);

// Zero tracking threshold (mm) and period (s) of the channel's probe; false and
// outputs untouched when there is no row.
bool QueryZeroSettings(int channel, double& threshold, double& period);
// Voltage of the 0 mm point of the channel's calibration; false and output
// untouched when there is no such point.
bool QueryZeroVoltage(int channel, int materialId, double& voltage);

// The remembered login; outputs untouched when nothing is remembered. The
// password comes back in clear for the login page (it is stored protected).
void LoadLastAccount(int* autoLogin, CString* password, CString* account);
// Edits the one row of vrx_last_account, or adds it when the table is empty.
// The password is stored protected, never in clear. TRUE when written.
BOOL SaveLastAccount(const CString& account, const CString& password, int autoLogin);

// "伽玛射线" for 0, "X射线" for 1, empty otherwise.
CString GetProbeTypeName(int type);
// Splits "COM3,9600" into the port and the baud rate (0 when not a number).
// False, outputs untouched, for an empty text or one without a comma.
bool SplitPortSetting(const CString& text, CString& port, int& baud);

#endif  // VORNA_STATION_CORE_CONFIG_CONFIGDATABASE_H
