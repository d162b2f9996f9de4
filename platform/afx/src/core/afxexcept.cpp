// The exception classes and the AfxThrow* helpers.
#include "afxexcept.h"

#include <cerrno>
#include <new>

// Defines the library's exceptions, the texts they show to the user, and the helpers that throw
// them. Exceptions travel as pointers, so the code that catches one ends its life with Delete,
// which spares objects not made for deletion. The file helpers turn system and errno codes into a
// shared set of causes, and the cause later selects the message. GetErrorMessage is the common way
// to the text, and ReportError builds its message box on it. COleException::Process goes the other
// way and turns a caught exception into a status code.
IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CSimpleException, CException)
IMPLEMENT_DYNAMIC(CMemoryException, CSimpleException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CSimpleException)
IMPLEMENT_DYNAMIC(CInvalidArgException, CSimpleException)
IMPLEMENT_DYNAMIC(CResourceException, CSimpleException)
IMPLEMENT_DYNAMIC(CUserException, CSimpleException)
IMPLEMENT_DYNAMIC(CArchiveException, CException)
IMPLEMENT_DYNAMIC(CFileException, CException)
IMPLEMENT_DYNAMIC(COleException, CException)

namespace
{
// Shared last step of the message methods: FALSE means there was no buffer to fill.
BOOL CopyMessage(const CString& text, LPTSTR lpszError, UINT nMaxError)
{
    if (lpszError == NULL || nMaxError == 0)
        return FALSE;
    // Cuts the text to nMaxError - 1 characters if necessary and still terminates it.
    lstrcpynW(lpszError, text.GetString(), static_cast<int>(nMaxError));
    return TRUE;
}

// "<text>" or "<text> (<file>)".
CString WithFileName(LPCTSTR lpszText, const CString& strFileName)
{
    CString text(lpszText);
    // Without a name the text stands alone; with one, "The disk is full." becomes "The disk is
    // full. (C:\w\a.txt)".
    if (!strFileName.IsEmpty())
        text.AppendFormat(L" (%s)", strFileName.GetString());
    return text;
}

// Returns an empty string for a code the system has no text for, which callers use to choose a
// fallback.
CString SystemMessage(DWORD dwError)
{
    LPWSTR buffer = NULL;
    // The system allocates the buffer and stores its address through the casted pointer. Inserts
    // such as %1 must be ignored because no arguments are supplied for them.
    DWORD n = ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                   FORMAT_MESSAGE_IGNORE_INSERTS,
                               NULL, dwError, 0, reinterpret_cast<LPWSTR>(&buffer), 0, NULL);
    CString text;
    if (n != 0 && buffer != NULL)
    {
        text = buffer;
        // System messages end with a line break, which would separate the text from a file name
        // appended to it.
        text.TrimRight();
    }
    // A buffer allocated by FormatMessageW has to be released with LocalFree.
    if (buffer != NULL)
        ::LocalFree(buffer);
    return text;
}
}

// ---- CException ---------------------------------------------------------------------
void CException::Delete()
{
    // The static out-of-memory exception is built with FALSE and survives this call. After
    // deletion the caller must not touch the object again.
    if (m_bAutoDelete > 0)
        delete this;
}

// Base version for exceptions without a text. The outputs are still set, so a caller that ignores
// the result reads an empty string.
BOOL CException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext != NULL)
        *pnHelpContext = 0;
    if (lpszError != NULL && nMaxError != 0)
        *lpszError = L'\0';
    return FALSE;
}

// Picks the exception's own text first, then the string resource nMessageID, then a fixed
// sentence. Returns the button chosen in the message box.
int CException::ReportError(UINT nType, UINT nMessageID)
{
    wchar_t text[512];
    CString message;
    if (GetErrorMessage(text, _countof(text), NULL))
        message = text;
    else if (nMessageID != 0)
        message.LoadString(nMessageID);
    // Also covers a string resource that failed to load or is empty.
    if (message.IsEmpty())
        message = L"An unexpected error occurred.";
    return ::MessageBoxW(::GetActiveWindow(), message, NULL, nType | MB_ICONEXCLAMATION);
}

BOOL CSimpleException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext != NULL)
        *pnHelpContext = 0;
    // The derived class supplies the sentence through DefaultMessage, so the simple exceptions
    // share this one method.
    return CopyMessage(DefaultMessage(), lpszError, nMaxError);
}

// Returning a literal avoids an allocation for the text itself.
LPCTSTR CMemoryException::DefaultMessage() const { return L"Out of memory."; }
LPCTSTR CNotSupportedException::DefaultMessage() const { return L"The operation is not supported."; }
LPCTSTR CInvalidArgException::DefaultMessage() const { return L"An invalid argument was encountered."; }
LPCTSTR CResourceException::DefaultMessage() const { return L"A required resource was unavailable."; }
LPCTSTR CUserException::DefaultMessage() const { return L"The operation was cancelled."; }

// ---- CArchiveException --------------------------------------------------------------
BOOL CArchiveException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext != NULL)
        *pnHelpContext = 0;
    // The cause is the index, so the order of the texts must follow the numbering of the causes; a
    // new cause needs its text at the same place.
    static const LPCTSTR texts[] = {
        L"No error occurred.",
        L"An unexpected error occurred while reading or writing the archive.",
        L"Tried to write to an archive opened for loading.",
        L"Unexpected end of the archive.",
        L"Tried to read from an archive opened for storing.",
        L"The archive has an invalid format.",
        L"The archive holds an unexpected object.",
        L"The archive holds an incompatible version of an object.",
        L"The archive buffer is full.",
    };
    // The nine texts cover causes 0 to 8. Another value, such as -1 or 9, gets the generic
    // sentence instead of reading outside the table.
    LPCTSTR text = m_cause >= 0 && m_cause < static_cast<int>(_countof(texts)) ? texts[m_cause]
                                                                                 : texts[genericException];
    return CopyMessage(WithFileName(text, m_strFileName), lpszError, nMaxError);
}

// ---- CFileException -----------------------------------------------------------------
BOOL CFileException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext != NULL)
        *pnHelpContext = 0;
    // Ordered by cause number, like the archive texts; the fifteen entries serve causes 0 to 14.
    static const LPCTSTR texts[] = {
        L"No error occurred.",
        L"An unexpected error occurred while accessing the file.",
        L"The file was not found.",
        L"The path is invalid.",
        L"Too many files are open.",
        L"Access to the file was denied.",
        L"The file handle is invalid.",
        L"The current directory cannot be removed.",
        L"The directory is full.",
        L"Seeking in the file failed.",
        L"A hardware error occurred while accessing the file.",
        L"A sharing violation occurred while accessing the file.",
        L"A locking violation occurred while accessing the file.",
        L"The disk is full.",
        L"Tried to access the file past its end.",
    };
    CString text = m_cause >= 0 && m_cause < static_cast<int>(_countof(texts)) ? texts[m_cause]
                                                                                 : texts[genericException];
    // The platform knows best what an unexpected error code means.
    if (m_cause == genericException && m_lOsError > 0)
    {
        // The table's generic sentence is replaced when the system has a text for the code, and
        // kept when it has none. Codes of 0 or below, such as -1, are not looked up.
        CString system = SystemMessage(static_cast<DWORD>(m_lOsError));
        if (!system.IsEmpty())
            text = system;
    }
    return CopyMessage(WithFileName(text, m_strFileName), lpszError, nMaxError);
}

// Groups many system codes under few causes. The original code travels beside the cause in the
// exception, so the detail lost here can still be inspected.
int PASCAL CFileException::OsErrorToException(LONG lOsError)
{
    switch (lOsError)
    {
    case NO_ERROR: return none;
    case ERROR_FILE_NOT_FOUND: return fileNotFound;
    // Malformed names, missing drives, unreachable network paths and overlong names are reported
    // alike, as a bad path.
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_FILENAME_EXCED_RANGE: return badPath;
    case ERROR_TOO_MANY_OPEN_FILES: return tooManyOpenFiles;
    // An existing target and a write-protected medium count as denied access as well.
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
    case ERROR_CANNOT_MAKE: return accessDenied;
    case ERROR_INVALID_HANDLE: return invalidFile;
    case ERROR_CURRENT_DIRECTORY: return removeCurrentDir;
    case ERROR_DIR_NOT_EMPTY: return directoryFull;
    case ERROR_SEEK:
    case ERROR_NEGATIVE_SEEK: return badSeek;
    // Device trouble: bad checksums, failed transfers and drives that are not ready.
    case ERROR_CRC:
    case ERROR_SECTOR_NOT_FOUND:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_NOT_READY: return hardIO;
    case ERROR_SHARING_VIOLATION:
    case ERROR_SHARING_BUFFER_EXCEEDED: return sharingViolation;
    case ERROR_LOCK_VIOLATION:
    case ERROR_LOCK_FAILED: return lockViolation;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return diskFull;
    case ERROR_HANDLE_EOF: return endOfFile;
    // This result makes GetErrorMessage ask the system for a text.
    default: return genericException;
    }
}

// Counterpart of OsErrorToException for errors from the C runtime, whose numbers differ from the
// system's. A code must be passed to the function of its own kind: 2 is a missing file in both,
// but 13 is EACCES here and ERROR_INVALID_DATA there.
int PASCAL CFileException::ErrnoToException(int nErrno)
{
    switch (nErrno)
    {
    case 0: return none;
    case ENOENT: return fileNotFound;
    case EINVAL:
    case ENAMETOOLONG: return badPath;
    case EMFILE: return tooManyOpenFiles;
    case EACCES:
    case EEXIST:
    case EPERM: return accessDenied;
    case EBADF: return invalidFile;
    case ESPIPE: return badSeek;
    case EIO: return hardIO;
    case EDEADLOCK: return lockViolation;
    case ENOSPC: return diskFull;
    default: return genericException;
    }
}

// Does not return. Callers pass GetLastError directly as the argument, before another call can
// change it.
void PASCAL CFileException::ThrowOsError(LONG lOsError, LPCTSTR lpszFileName)
{
    AfxThrowFileException(OsErrorToException(lOsError), lOsError, lpszFileName);
}

void PASCAL CFileException::ThrowErrno(int nErrno, LPCTSTR lpszFileName)
{
    AfxThrowFileException(ErrnoToException(nErrno), nErrno, lpszFileName);
}

// ---- COleException ------------------------------------------------------------------
BOOL COleException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext != NULL)
        *pnHelpContext = 0;
    // The status code is looked up as a system message number.
    CString text = SystemMessage(static_cast<DWORD>(m_sc));
    // Without a system text the code itself is shown in eight hexadecimal digits, for example "OLE
    // error 0x80004005."
    if (text.IsEmpty())
        text.Format(L"OLE error 0x%08X.", static_cast<unsigned>(m_sc));
    return CopyMessage(text, lpszError, nMaxError);
}

// Translates an exception into a status code for callers that cannot receive exceptions. The
// exception is merely inspected, so the caller still has to delete it.
SCODE PASCAL COleException::Process(const CException* pAnyException)
{
    if (pAnyException == NULL)
        return E_UNEXPECTED;
    // An exception that already carries a status code passes it on unchanged. IsKindOf accepts
    // derived classes too.
    if (pAnyException->IsKindOf(RUNTIME_CLASS(COleException)))
        return static_cast<const COleException*>(pAnyException)->m_sc;
    if (pAnyException->IsKindOf(RUNTIME_CLASS(CMemoryException)))
        return E_OUTOFMEMORY;
    if (pAnyException->IsKindOf(RUNTIME_CLASS(CNotSupportedException)))
        return E_NOTIMPL;
    if (pAnyException->IsKindOf(RUNTIME_CLASS(CInvalidArgException)))
        return E_INVALIDARG;
    // Other kinds, file and archive exceptions among them, have no matching code here and share
    // this one.
    return E_UNEXPECTED;
}

// ---- AfxThrow* ----------------------------------------------------------------------
// Out of memory there may be no room for a new exception: throw a static one, which
// Delete() leaves alone.
void AFXAPI AfxThrowMemoryException()
{
    // Created on the first call and shared by later ones, so it must not be used to store details
    // of a single failure.
    static CMemoryException s_outOfMemory(FALSE);
    throw &s_outOfMemory;
}
// Allocated on the heap like the exceptions of the helpers below; whoever catches it and does not
// pass it on calls Delete.
void AFXAPI AfxThrowNotSupportedException() { throw new CNotSupportedException; }
void AFXAPI AfxThrowInvalidArgException() { throw new CInvalidArgException; }
void AFXAPI AfxThrowResourceException() { throw new CResourceException; }
void AFXAPI AfxThrowUserException() { throw new CUserException; }

void AFXAPI AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName)
{
    throw new CArchiveException(cause, lpszArchiveName);
}

// The cause selects the message and lOsError keeps the underlying code. Callers without such a
// code pass -1.
void AFXAPI AfxThrowFileException(int cause, LONG lOsError, LPCTSTR lpszFileName)
{
    throw new CFileException(cause, lOsError, lpszFileName);
}

void AFXAPI AfxThrowOleException(SCODE sc) { throw new COleException(sc); }
