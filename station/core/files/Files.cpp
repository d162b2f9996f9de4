#include "files/Files.h"

#include <cwchar>
#include <cstdlib>
#include <vector>

namespace
{
const DWORD kIniBufferChars = 260;
// Default handed to the profile read so that a missing key can be told apart.
const wchar_t kMissingMarker[] = L"UNKNOW";

// Every append of the process goes through this lock: two records for the same
// file must land whole, one after the other, and only the first may bring the BOM.
SRWLOCK g_appendLock = SRWLOCK_INIT;

class AppendLockScope
{
public:
    AppendLockScope() { AcquireSRWLockExclusive(&g_appendLock); }
    ~AppendLockScope() { ReleaseSRWLockExclusive(&g_appendLock); }
    AppendLockScope(const AppendLockScope&) = delete;
    AppendLockScope& operator=(const AppendLockScope&) = delete;
};

bool IsExistingDirectory(LPCWSTR path)
{
    const DWORD attributes = GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool WriteAll(HANDLE file, const BYTE* data, size_t size)
{
    while (size > 0)
    {
        const DWORD chunk = size > 0x40000000u ? 0x40000000u : static_cast<DWORD>(size);
        DWORD written = 0;
        if (!WriteFile(file, data, chunk, &written, NULL) || written == 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

// The profile read says "UNKNOW" both for a missing key and for a key whose value
// is that word; a second read with another default tells them apart, so a real
// value is never overwritten.
bool IsKeyMissing(LPCWSTR section, LPCWSTR key, LPCWSTR file)
{
    wchar_t probe[kIniBufferChars] = {};
    GetPrivateProfileStringW(section, key, L"", probe, kIniBufferChars, file);
    return probe[0] == L'\0';
}
}

CString GetFolderOfPath(const CString& path)
{
    const int slash = path.ReverseFind(L'\\');
    if (slash < 0)
        return CString();
    CString folder = path.Left(slash);
    if (!folder.IsEmpty() && folder[folder.GetLength() - 1] == L'\\')
        folder.Truncate(folder.GetLength() - 1);
    return folder;
}

CString GetExeDir()
{
    // Grow the buffer rather than cut a long program path into a wrong folder.
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;)
    {
        const DWORD length = GetModuleFileNameW(NULL, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0)
            return CString();
        if (length < buffer.size())
            return GetFolderOfPath(CString(buffer.data(), static_cast<int>(length)));
        if (buffer.size() >= 32768)
            return CString();
        buffer.resize(buffer.size() * 2);
    }
}

void CreateDirectoryChain(const CString& path)
{
    if (path.IsEmpty())
        return;
    const int slash = path.ReverseFind(L'\\');
    const CString parent = slash >= 0 ? path.Left(slash) : CString();
    if (parent.IsEmpty() || !IsExistingDirectory(parent.GetString()))
        CreateDirectoryChain(parent);
    CreateDirectoryW(path.GetString(), NULL);
}

BOOL EnsureDirectory(const CString& path)
{
    if (path.IsEmpty() || path.GetLength() > MAX_PATH)
        return FALSE;
    CreateDirectoryChain(path);
    return IsExistingDirectory(path.GetString()) ? TRUE : FALSE;
}

DWORD ReadIniString(LPCTSTR section, LPCTSTR key, LPCTSTR defaultValue,
                    LPTSTR buffer, DWORD bufferSize, LPCTSTR file)
{
    // A null default would make the write-back delete the key instead.
    const wchar_t* fallback = defaultValue ? defaultValue : L"";
    wchar_t value[kIniBufferChars] = {};
    GetPrivateProfileStringW(section, key, kMissingMarker, value, kIniBufferChars, file);

    const wchar_t* result = value;
    if (wcscmp(value, kMissingMarker) == 0 && IsKeyMissing(section, key, file))
    {
        WritePrivateProfileStringW(section, key, fallback, file);
        result = fallback;
    }

    if (buffer == NULL || bufferSize == 0)
        return 0;
    DWORD copied = 0;
    while (copied + 1 < bufferSize && result[copied] != L'\0')
    {
        buffer[copied] = result[copied];
        ++copied;
    }
    buffer[copied] = L'\0';
    return copied;
}

int ReadIniInt(LPCTSTR section, LPCTSTR key, int defaultValue, LPCTSTR file)
{
    CString defaultText;
    defaultText.Format(L"%d", defaultValue);
    wchar_t value[kIniBufferChars] = {};
    ReadIniString(section, key, defaultText.GetString(), value, kIniBufferChars, file);
    return _wtoi(value);
}

BOOL AppendLog(const CString& path, const CString& text, BOOL stamped)
{
    const int slash = path.ReverseFind(L'\\');
    if (slash < 0)
        return FALSE;
    const CString folder = path.Left(slash + 1);
    const CString name = path.Mid(slash + 1);
    if (!IsExistingDirectory(folder.GetString()))
    {
        EnsureDirectory(folder);
        if (!IsExistingDirectory(folder.GetString()))
            return FALSE;
    }

    AppendLockScope lock;
    // Taken under the lock, so the stamps in a file never go backwards.
    SYSTEMTIME now;
    GetLocalTime(&now);

    CString fileName;
    fileName.Format(L"%s%04d-%02d-%02d-%s", folder.GetString(), now.wYear, now.wMonth, now.wDay,
                    name.GetString());
    CString record;
    if (stamped)
        record.Format(L"%04d-%02d-%02d %02d:%02d:%02d.%03d\r\n%s\r\n", now.wYear, now.wMonth,
                      now.wDay, now.wHour, now.wMinute, now.wSecond, now.wMilliseconds,
                      text.GetString());
    else
        record = text;

    // Open or create in one step; both keep sharing for everybody.
    HANDLE file = CreateFileW(fileName.GetString(), GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, NULL,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return FALSE;

    bool ok = false;
    LARGE_INTEGER size = {};
    LARGE_INTEGER end = {};
    if (GetFileSizeEx(file, &size) && SetFilePointerEx(file, LARGE_INTEGER{}, &end, FILE_END))
    {
        // Mark and record in one write: a new file never shows up without its mark.
        std::vector<BYTE> bytes;
        const size_t recordBytes = static_cast<size_t>(record.GetLength()) * sizeof(wchar_t);
        bytes.reserve(recordBytes + 2);
        if (size.QuadPart == 0)
        {
            bytes.push_back(0xFF);
            bytes.push_back(0xFE);
        }
        const BYTE* recordData = reinterpret_cast<const BYTE*>(record.GetString());
        bytes.insert(bytes.end(), recordData, recordData + recordBytes);
        ok = bytes.empty() || WriteAll(file, bytes.data(), bytes.size());
    }
    CloseHandle(file);
    return ok ? TRUE : FALSE;
}
