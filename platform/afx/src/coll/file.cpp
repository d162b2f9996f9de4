// CFile: the class library's file over a Win32 handle.
#include "afxfile.h"

// Opens, reads, writes, positions and closes a Win32 file through one handle. Open translates the
// class's flag bits into CreateFileW arguments with the helpers below, then records the handle,
// the full path and the duty to close it. Open reports failure through its return value and an
// optional exception object, while the constructor with a file name and the transfer methods
// throw. m_bCloseOnDelete separates a handle opened here from one attached by the caller, and
// decides what the destructor and a second Open do with it.
IMPLEMENT_DYNAMIC(CFile, CObject)

namespace
{
// The access mode is a number in the two lowest bits, not a set of flags, so it is compared as a
// whole. Open takes a result of 0 as an invalid mode.
DWORD AccessFor(UINT nOpenFlags)
{
    switch (nOpenFlags & 3)
    {
    case CFile::modeRead: return GENERIC_READ;
    case CFile::modeWrite: return GENERIC_WRITE;
    case CFile::modeReadWrite: return GENERIC_READ | GENERIC_WRITE;
    default: return 0;  // 3 is no mode at all
    }
}

// The flags say what others are denied, whereas Win32 wants what they are allowed. Denying writes
// therefore becomes FILE_SHARE_READ.
DWORD ShareModeFor(UINT nOpenFlags)
{
    switch (nOpenFlags & 0x70)
    {
    case CFile::shareDenyWrite: return FILE_SHARE_READ;
    case CFile::shareDenyRead: return FILE_SHARE_WRITE;
    case CFile::shareDenyNone: return FILE_SHARE_READ | FILE_SHARE_WRITE;
    default: return 0;  // shareCompat, shareExclusive
    }
}

// modeCreate alone empties an existing file; together with modeNoTruncate it keeps the contents
// and creates the file if it is absent. modeNoTruncate without modeCreate has no effect.
DWORD CreationFor(UINT nOpenFlags)
{
    if (nOpenFlags & CFile::modeCreate)
        return (nOpenFlags & CFile::modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;
    return OPEN_EXISTING;
}

DWORD AttributesFor(UINT nOpenFlags)
{
    DWORD dwFlags = FILE_ATTRIBUTE_NORMAL;
    // With this flag Win32 expects sector-aligned file offsets and transfer sizes, and suitably
    // aligned buffers; Read and Write pass their arguments on unadjusted.
    if (nOpenFlags & CFile::osNoBuffer)
        dwFlags |= FILE_FLAG_NO_BUFFERING;
    if (nOpenFlags & CFile::osWriteThrough)
        dwFlags |= FILE_FLAG_WRITE_THROUGH;
    if (nOpenFlags & CFile::osRandomAccess)
        dwFlags |= FILE_FLAG_RANDOM_ACCESS;
    if (nOpenFlags & CFile::osSequentialScan)
        dwFlags |= FILE_FLAG_SEQUENTIAL_SCAN;
    return dwFlags;
}

// Falls back to the name as given when the path cannot be resolved, so it has no failure result.
CString FullPath(LPCTSTR lpszFileName)
{
    // Called with no buffer, the function returns the size needed including the terminator; the
    // second call returns the length without it. For C:\w\a.txt these are 11 and 10.
    DWORD nLength = ::GetFullPathNameW(lpszFileName, 0, NULL, NULL);
    if (nLength == 0)
        return CString(lpszFileName);
    CString strPath;
    DWORD nWritten = ::GetFullPathNameW(lpszFileName, nLength, strPath.GetBuffer(nLength), NULL);
    // A result not below nLength means the path no longer fits, for instance because the current
    // directory changed between the calls. The length 0 then selects the fallback.
    strPath.ReleaseBuffer(nWritten < nLength ? static_cast<int>(nWritten) : 0);
    return strPath.IsEmpty() ? CString(lpszFileName) : strPath;
}
}  // namespace

CFile::CFile() : m_hFile(hFileNull), m_bCloseOnDelete(FALSE) {}

// The attached handle stays open when the object is destroyed or opens another file. An explicit
// Close or Abort does close it.
CFile::CFile(HANDLE hFile) : m_hFile(hFile), m_bCloseOnDelete(FALSE) {}

CFile::CFile(LPCTSTR lpszFileName, UINT nOpenFlags) : m_hFile(hFileNull), m_bCloseOnDelete(FALSE)
{
    // The local object merely collects the details; the helper throws a separate exception built
    // from them.
    CFileException error;
    if (!Open(lpszFileName, nOpenFlags, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CFile::~CFile()
{
    // Abort ignores errors, whereas Close may throw, which a destructor must not do.
    if (m_hFile != hFileNull && m_bCloseOnDelete)
        Abort();
}

BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    // Clears results left from an earlier use, so that after a successful call the object reads as
    // no error.
    if (pError != NULL)
        pError->Init(CFileException::none, -1, NULL);
    if (m_hFile != hFileNull)
    {
        if (m_bCloseOnDelete)
            Abort();
        else
            m_hFile = hFileNull;  // an attached handle stays its owner's
    }
    // The previous file has already been given up here, so refused arguments still leave the
    // object without a file.
    if (lpszFileName == NULL || AccessFor(nOpenFlags) == 0)
    {
        if (pError != NULL)
            pError->Init(CFileException::genericException, ERROR_INVALID_PARAMETER, lpszFileName);
        return FALSE;
    }

    // Kept for GetFileName and for error reports; the file itself is opened under the name as
    // passed.
    m_strFileName = FullPath(lpszFileName);

    SECURITY_ATTRIBUTES sa = {sizeof(sa), NULL, (nOpenFlags & modeNoInherit) ? FALSE : TRUE};
    HANDLE hFile = ::CreateFileW(lpszFileName, AccessFor(nOpenFlags), ShareModeFor(nOpenFlags), &sa,
                                 CreationFor(nOpenFlags), AttributesFor(nOpenFlags), NULL);
    if (hFile == INVALID_HANDLE_VALUE)
    {
        // Fetched at once, because later system calls may replace the thread's last error.
        LONG lOsError = static_cast<LONG>(::GetLastError());
        if (pError != NULL)
            pError->Init(CFileException::OsErrorToException(lOsError), lOsError, lpszFileName);
        m_strFileName.Empty();
        return FALSE;
    }
    m_hFile = hFile;
    m_bCloseOnDelete = TRUE;
    return TRUE;
}

// May return fewer bytes than asked for; 0 for a non-zero count means the end of the file.
UINT CFile::Read(void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return 0;
    if (lpBuf == NULL)
        AfxThrowInvalidArgException();
    DWORD nRead = 0;
    if (!::ReadFile(m_hFile, lpBuf, nCount, &nRead, NULL))
        CFileException::ThrowOsError(static_cast<LONG>(::GetLastError()), m_strFileName);
    return nRead;
}

void CFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return;
    if (lpBuf == NULL)
        AfxThrowInvalidArgException();
    DWORD nWritten = 0;
    if (!::WriteFile(m_hFile, lpBuf, nCount, &nWritten, NULL))
        CFileException::ThrowOsError(static_cast<LONG>(::GetLastError()), m_strFileName);
    // A short count without a system error is reported as a full disk, with -1 in place of an
    // error code.
    if (nWritten != nCount)
        AfxThrowFileException(CFileException::diskFull, -1, m_strFileName);
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom)
{
    // Indexed by nFrom, so the order must match begin, current and end. The check below keeps the
    // index inside the table.
    static const DWORD kMethods[] = {FILE_BEGIN, FILE_CURRENT, FILE_END};
    if (nFrom > end)
        AfxThrowInvalidArgException();
    LARGE_INTEGER distance, position;
    distance.QuadPart = lOff;
    if (!::SetFilePointerEx(m_hFile, distance, &position, kMethods[nFrom]))
        CFileException::ThrowOsError(static_cast<LONG>(::GetLastError()), m_strFileName);
    return static_cast<ULONGLONG>(position.QuadPart);
}

ULONGLONG CFile::GetPosition() const
{
    LARGE_INTEGER zero, position;
    zero.QuadPart = 0;
    // A move of zero bytes from the current place changes nothing and reports the position.
    if (!::SetFilePointerEx(m_hFile, zero, &position, FILE_CURRENT))
        CFileException::ThrowOsError(static_cast<LONG>(::GetLastError()), m_strFileName);
    return static_cast<ULONGLONG>(position.QuadPart);
}

ULONGLONG CFile::GetLength() const
{
    LARGE_INTEGER size;
    if (!::GetFileSizeEx(m_hFile, &size))
        CFileException::ThrowOsError(static_cast<LONG>(::GetLastError()), m_strFileName);
    return static_cast<ULONGLONG>(size.QuadPart);
}

void CFile::SetLength(ULONGLONG dwNewLen)
{
    // SetEndOfFile cuts or extends at the file pointer, so the pointer has to move first. It stays
    // at the new end afterwards.
    Seek(static_cast<LONGLONG>(dwNewLen), begin);
    if (!::SetEndOfFile(m_hFile))
        CFileException::ThrowOsError(static_cast<LONG>(::GetLastError()), m_strFileName);
}

void CFile::Flush()
{
    if (m_hFile == hFileNull)
        return;
    if (!::FlushFileBuffers(m_hFile))
        CFileException::ThrowOsError(static_cast<LONG>(::GetLastError()), m_strFileName);
}

// The object is reset before an error is thrown, so even after a failed close it holds no handle
// that the destructor might close again.
void CFile::Close()
{
    BOOL bError = FALSE;
    LONG lOsError = 0;
    if (m_hFile != hFileNull && !::CloseHandle(m_hFile))
    {
        bError = TRUE;
        lOsError = static_cast<LONG>(::GetLastError());
    }
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    // Copied because the member is emptied before the exception needs the name.
    CString strName = m_strFileName;
    m_strFileName.Empty();
    if (bError)
        CFileException::ThrowOsError(lOsError, strName);
}

// Closes like Close but drops the error, for use in cleanup. A repeated call finds no handle and
// does nothing further.
void CFile::Abort()
{
    if (m_hFile != hFileNull)
        ::CloseHandle(m_hFile);
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    m_strFileName.Empty();
}

CString CFile::GetFileName() const
{
    // Finds the last separator. For C:\w\a.txt it is at index 4, so the name starts at 5; with no
    // separator, -1 + 1 keeps the whole string.
    int iSlash = -1;
    for (int i = 0; i < m_strFileName.GetLength(); ++i)
    {
        wchar_t ch = m_strFileName[i];
        if (ch == L'\\' || ch == L'/' || ch == L':')
            iSlash = i;
    }
    return m_strFileName.Mid(iSlash + 1);
}

void PASCAL CFile::Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName)
{
    // MoveFileW fails if the new name already exists. The exception carries the old name.
    if (!::MoveFileW(lpszOldName, lpszNewName))
        CFileException::ThrowOsError(static_cast<LONG>(::GetLastError()), lpszOldName);
}

void PASCAL CFile::Remove(LPCTSTR lpszFileName)
{
    if (!::DeleteFileW(lpszFileName))
        CFileException::ThrowOsError(static_cast<LONG>(::GetLastError()), lpszFileName);
}
