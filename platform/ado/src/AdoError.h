// Raising errors the way an ADO call through COM reports them.
#ifndef VORNA_PLATFORM_ADO_SRC_ADOERROR_H
#define VORNA_PLATFORM_ADO_SRC_ADOERROR_H

#include <windows.h>

#include <string>

struct sqlite3;

namespace ado {

extern const wchar_t kConnectionSource[];  // "ADODB.Connection"
extern const wchar_t kRecordsetSource[];   // "ADODB.Recordset"
extern const wchar_t kEngineSource[];      // the database engine

// Throws a _com_error with an error object holding the source and description.
[[noreturn]] void RaiseError(HRESULT code, const wchar_t* source, const std::wstring& description);
// Throws the engine's last error on the connection.
[[noreturn]] void RaiseEngineError(sqlite3* db);

std::wstring Utf8ToWide(const char* text);
std::string WideToUtf8(const std::wstring& text);

}  // namespace ado

#endif  // VORNA_PLATFORM_ADO_SRC_ADOERROR_H
