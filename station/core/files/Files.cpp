/*
 * Resolves the program's folder, creates folder chains, reads settings through CIniFile and
 * appends dated records to text files. AppendLog leans on the folder helpers: it splits the path,
 * creates a missing folder, then takes the one lock that all appends share before it stamps,
 * names, opens and writes the file. The settings readers parse the file anew on every call and
 * keep nothing between calls. Failures come back as an empty string, FALSE or a default, not as
 * exceptions thrown here.
 */
#include "files/Files.h"

#include "files/IniFile.h"

#include <cwchar>
#include <cstdlib>
#include <vector>

namespace
{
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

// WriteFile takes a 32-bit count and may store less than asked, so the data goes out in pieces of
// at most 1 GiB until none is left. A successful call that wrote nothing counts as failure,
// otherwise the loop would never end.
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
}

CString GetFolderOfPath(const CString& path)
{
    const int slash = path.ReverseFind(L'\\');
    if (slash < 0)
        return CString();
    CString folder = path.Left(slash);
    // Only one extra backslash is dropped: "d:\a\\b.exe" gives "d:\a". A file in the root gives
    // "d:", without the backslash.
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
        // On success the length excludes the final zero, so a length equal to the buffer size
        // means the path was cut and needs a larger buffer.
        if (length < buffer.size())
            return GetFolderOfPath(CString(buffer.data(), static_cast<int>(length)));
        if (buffer.size() >= 32768)
            return CString();
        buffer.resize(buffer.size() * 2);
    }
}

// Recurses towards the root until a parent exists or the path is empty. For "d:\a\b\" the parent
// "d:\a\b" is made first, and the last call then fails harmlessly on the existing folder.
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
    // The read comes before the buffer check, so a missing key is written back even when the
    // caller passes no buffer.
    const CString result = CIniFile(file).ReadString(section, key, defaultValue);
    if (buffer == NULL || bufferSize == 0)
        return 0;
    // One place is kept for the zero: a buffer of 4 given "12345" receives "123" and 3 is
    // returned.
    const DWORD copied = static_cast<DWORD>(result.GetLength()) < bufferSize - 1
                             ? static_cast<DWORD>(result.GetLength())
                             : bufferSize - 1;
    wmemcpy(buffer, result.GetString(), copied);
    buffer[copied] = L'\0';
    return copied;
}

int ReadIniInt(LPCTSTR section, LPCTSTR key, int defaultValue, LPCTSTR file)
{
    return CIniFile(file).ReadInt(section, key, defaultValue);
}

BOOL AppendLog(const CString& path, const CString& text, BOOL stamped)
{
    const int slash = path.ReverseFind(L'\\');
    if (slash < 0)
        return FALSE;
    // The backslash stays on the folder, so the dated name can be joined directly and a root
    // remains "d:\".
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
    // OPEN_ALWAYS leaves the file pointer at the start, so it must move to the end or old records
    // would be overwritten. The size, read under the lock, decides whether the mark is due.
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
        // Empty text for an existing, non-empty file has nothing to write and counts as success;
        // for a new file the mark alone is written.
        ok = bytes.empty() || WriteAll(file, bytes.data(), bytes.size());
    }
    CloseHandle(file);
    return ok ? TRUE : FALSE;
}
