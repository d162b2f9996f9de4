// The station's file helpers: the program's folder, folder creation, config.ini
// reads that write missing keys back, and the dated append writer behind every
// text file the station produces (log, data files, display trace).
#ifndef VORNA_STATION_CORE_FILES_FILES_H
#define VORNA_STATION_CORE_FILES_FILES_H

#include <afx.h>

// Folder of the running program, without a trailing backslash.
CString GetExeDir();
// Folder part of a module path as GetExeDir cuts it: the text before the last
// backslash, without a trailing backslash; empty when there is no backslash.
CString GetFolderOfPath(const CString& path);

// Creates the folder with all its parents; TRUE when it exists afterwards.
BOOL EnsureDirectory(const CString& path);
// Creates the parents first, then the folder; failures (it exists already) are ignored.
void CreateDirectoryChain(const CString& path);

// Reads a key of a settings file. A missing key is written to the file with the
// default, so it is present from then on. The result goes into the caller's
// buffer (bufferSize characters, zero included); returns the characters copied.
DWORD ReadIniString(LPCTSTR section, LPCTSTR key, LPCTSTR defaultValue,
                    LPTSTR buffer, DWORD bufferSize, LPCTSTR file);
// The same for an integer: the leading decimal number of the text, 0 when none.
int ReadIniInt(LPCTSTR section, LPCTSTR key, int defaultValue, LPCTSTR file);

// Appends to the file of today: "d:\VORNA_LOG.txt" is written to
// "d:\YYYY-MM-DD-VORNA_LOG.txt", UTF-16LE with FF FE at the start of a new file.
// Stamped records get a time stamp line and a CR LF after the text; unstamped
// text is written as it is. Safe to call from several threads at once.
BOOL AppendLog(const CString& path, const CString& text, BOOL stamped);
// The station's log, as AppendLog takes it.
const wchar_t kStationLogFile[] = L"d:\\VORNA_LOG.txt";

#endif  // VORNA_STATION_CORE_FILES_FILES_H
