/*
 * Turns failures into thrown _com_error objects and converts text between UTF-8 and Windows wide
 * strings. An engine failure takes the connection's last message, so it must be raised before
 * another call on that connection replaces the message.
 */
#include "AdoError.h"

#include "ado/Ado.h"

#include <comdef.h>
#include <sqlite3.h>

namespace ado {

const wchar_t kConnectionSource[] = L"ADODB.Connection";
const wchar_t kRecordsetSource[] = L"ADODB.Recordset";
const wchar_t kEngineSource[] = L"SQLite";

void RaiseError(HRESULT code, const wchar_t* source, const std::wstring& description)
{
    // If the error object cannot be made, info stays null and the exception carries the code
    // alone.
    IErrorInfo* info = nullptr;
    ICreateErrorInfo* creator = nullptr;
    if (SUCCEEDED(CreateErrorInfo(&creator))) {
        creator->SetSource(const_cast<LPOLESTR>(source));
        creator->SetDescription(const_cast<LPOLESTR>(description.c_str()));
        if (FAILED(creator->QueryInterface(IID_IErrorInfo, reinterpret_cast<void**>(&info))))
            info = nullptr;
        // info holds its own reference from QueryInterface, so it survives this release.
        creator->Release();
    }
    throw _com_error(code, info, false);  // the error takes over our reference
}

void RaiseEngineError(sqlite3* db)
{
    const void* message = db ? sqlite3_errmsg16(db) : nullptr;
    RaiseError(errors::kEngine, kEngineSource,
               message ? static_cast<const wchar_t*>(message) : L"out of memory");
}

std::wstring Utf8ToWide(const char* text)
{
    if (!text || !*text)
        return std::wstring();
    // With -1 as input length the result counts the terminating null: "abc" gives 4, so the string
    // is made 3 long.
    int length = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    std::wstring wide(length > 0 ? length - 1 : 0, L'\0');
    if (length > 1)
        MultiByteToWideChar(CP_UTF8, 0, text, -1, &wide[0], length);
    return wide;
}

std::string WideToUtf8(const std::wstring& text)
{
    if (text.empty())
        return std::string();
    // The explicit length means no null is counted here.
    int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr,
                                     0, nullptr, nullptr);
    std::string narrow(length, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &narrow[0], length,
                        nullptr, nullptr);
    return narrow;
}

}  // namespace ado
