// CStdioFile: a CFile read and written through a C runtime stream, for text lines.
#include "afxfile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <io.h>

// Reads and writes a file through a buffered C stream, adding line-wise text access to the base
// class. Open lets CFile create the handle, wraps it in a descriptor and wraps that in a stream,
// so closing the stream closes the layers below it. Transfers and positions then go through the
// stream, because its buffer may be ahead of or behind the handle. Methods clear errno before a
// stream call so that ThrowStreamError reports that call's failure and no older one.
IMPLEMENT_DYNAMIC(CStdioFile, CFile)

CStdioFile::CStdioFile() : m_pStream(NULL) {}

// The stream stays the caller's: m_bCloseOnDelete is FALSE from the base constructor, so
// destruction leaves it open.
CStdioFile::CStdioFile(FILE* pOpenStream) : m_pStream(pOpenStream)
{
    if (pOpenStream == NULL)
        AfxThrowInvalidArgException();
    // Goes from stream to descriptor to system handle, so that base-class methods act on the same
    // file.
    m_hFile = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(pOpenStream)));
}

CStdioFile::CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags) : m_pStream(NULL)
{
    CFileException error;
    if (!Open(lpszFileName, nOpenFlags, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CStdioFile::~CStdioFile()
{
    // Abort also clears the handle, which keeps the base destructor from closing it a second time.
    if (m_pStream != NULL && m_bCloseOnDelete)
        Abort();
}

BOOL CStdioFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    if (m_pStream != NULL)
        Abort();
    const bool bBinary = (nOpenFlags & typeBinary) != 0;
    // The text and binary bits concern the stream alone and are removed before the base class sees
    // the flags.
    if (!CFile::Open(lpszFileName, nOpenFlags & ~(typeText | typeBinary), pError))
        return FALSE;

    // The stream works on the handle CFile opened; it never appends or truncates by
    // itself, so seeking and writing behave as on the handle.
    int nAccess = nOpenFlags & 3;
    // Descriptor and stream must agree on access: modeReadWrite gives _O_RDWR and "r+".
    int nFlags = (nAccess == modeRead) ? _O_RDONLY : (nAccess == modeWrite ? _O_WRONLY : _O_RDWR);
    const char* pszMode = (nAccess == modeRead) ? "r" : (nAccess == modeWrite ? "w" : "r+");
    int fd = _open_osfhandle(reinterpret_cast<intptr_t>(m_hFile), nFlags);
    FILE* pStream = (fd == -1) ? NULL : _fdopen(fd, pszMode);
    if (pStream == NULL)
    {
        // Saved first because the cleanup calls may overwrite errno.
        int nErrno = errno;
        if (fd != -1)
            _close(fd);  // closes the handle too
        else
            ::CloseHandle(m_hFile);
        // The handle has just been closed in either branch, so it must be forgotten before the
        // base destructor could close it again.
        m_hFile = hFileNull;
        m_bCloseOnDelete = FALSE;
        if (pError != NULL)
            pError->Init(CFileException::ErrnoToException(nErrno), nErrno, lpszFileName);
        m_strFileName.Empty();
        return FALSE;
    }
    // Set before the first transfer. Text mode turns CR LF into a single line feed on reading and
    // back on writing; it applies unless typeBinary was given.
    _setmode(fd, bBinary ? _O_BINARY : _O_TEXT);
    m_pStream = pStream;
    return TRUE;
}

void CStdioFile::ThrowStreamError() const
{
    int nErrno = errno;
    // Some stream failures leave errno at 0, which would translate to no error; EIO stands in for
    // them.
    CFileException::ThrowErrno(nErrno != 0 ? nErrno : EIO, m_strFileName);
}

// Writes the text in the ANSI code page and adds no newline. fputs stops at the first zero
// character.
void CStdioFile::WriteString(LPCTSTR lpsz)
{
    if (lpsz == NULL || m_pStream == NULL)
        AfxThrowInvalidArgException();
    CStringA text = AfxWideToNarrow(lpsz, -1, CP_ACP);
    errno = 0;
    if (fputs(text.GetString(), m_pStream) == EOF)
        ThrowStreamError();
}

// Returns the line without its newline. An empty line gives TRUE with an empty string, and so does
// a last line lacking a newline with its text; FALSE means the end came before a single byte was
// read.
BOOL CStdioFile::ReadString(CString& rString)
{
    if (m_pStream == NULL)
        AfxThrowInvalidArgException();
    rString.Empty();
    // Bytes are gathered for the whole line before conversion, so a multi-byte character split
    // between two chunks is still converted correctly.
    CStringA line;
    char chunk[256];
    bool bAny = false;
    errno = 0;
    for (;;)
    {
        // fgets tells nothing of zero bytes in the line: the terminator it writes is the
        // last zero in a chunk filled with non-zero bytes beforehand.
        memset(chunk, 0xFF, sizeof(chunk));
        if (fgets(chunk, sizeof(chunk), m_pStream) == NULL)
            break;
        bAny = true;
        size_t nLength = sizeof(chunk) - 1;
        // For "ab\n" the scan passes the filler and stops at index 3; index 2 is the newline, so
        // two bytes are kept.
        while (chunk[nLength] != 0)
            --nLength;
        if (nLength > 0 && chunk[nLength - 1] == '\n')
        {
            line += CStringA(chunk, static_cast<int>(nLength - 1));  // Append stops at a zero
            rString = AfxNarrowToWide(line.GetString(), line.GetLength(), CP_ACP);
            return TRUE;
        }
        // No newline yet: either the chunk was full or the file ended. A line of 300 bytes
        // contributes 255 here and the other 45 on the next pass.
        line += CStringA(chunk, static_cast<int>(nLength));
    }
    if (ferror(m_pStream))
    {
        // Clears the stream's error state so that a later call is not blamed for this failure.
        clearerr(m_pStream);
        ThrowStreamError();
    }
    rString = AfxNarrowToWide(line.GetString(), line.GetLength(), CP_ACP);
    return bAny ? TRUE : FALSE;
}

// Unlike the other overload this one keeps the newline and leaves the unread rest of a long line
// for the next call. With nMax 4, "abcdef" yields "abc" and reading resumes at d.
LPTSTR CStdioFile::ReadString(LPTSTR lpsz, UINT nMax)
{
    if (lpsz == NULL || nMax == 0 || m_pStream == NULL)
        AfxThrowInvalidArgException();
    // Read bytes one by one so that no more than nMax - 1 characters are consumed.
    CStringA line;
    errno = 0;
    int ch = 0;
    while (static_cast<UINT>(line.GetLength()) + 1 < nMax && (ch = fgetc(m_pStream)) != EOF)
    {
        line.AppendChar(static_cast<char>(ch));
        if (ch == '\n')
            break;
    }
    if (ch == EOF && ferror(m_pStream))
    {
        clearerr(m_pStream);
        ThrowStreamError();
    }
    if (line.IsEmpty())
    {
        lpsz[0] = 0;
        return NULL;
    }
    CString text = AfxNarrowToWide(line.GetString(), line.GetLength(), CP_ACP);
    // Leaves room for the terminator. A multi-byte line can convert to fewer characters than it
    // had bytes.
    UINT nCopy = static_cast<UINT>(text.GetLength()) < nMax - 1 ? text.GetLength() : nMax - 1;
    wmemcpy(lpsz, text.GetString(), nCopy);
    lpsz[nCopy] = 0;
    return lpsz;
}

UINT CStdioFile::Read(void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return 0;
    if (lpBuf == NULL || m_pStream == NULL)
        AfxThrowInvalidArgException();
    errno = 0;
    size_t nRead = fread(lpBuf, 1, nCount, m_pStream);
    // A short count alone is just the end of the file; it is an error if the stream says so. In
    // text mode the count is of translated bytes.
    if (nRead < nCount && ferror(m_pStream))
    {
        clearerr(m_pStream);
        ThrowStreamError();
    }
    return static_cast<UINT>(nRead);
}

// Bytes may stay in the stream's buffer, so a full disk can show up as late as Flush or Close. On
// a stream open for both directions, C requires a Flush or Seek between a write and a following
// read, and a Seek between a read and a following write.
void CStdioFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return;
    if (lpBuf == NULL || m_pStream == NULL)
        AfxThrowInvalidArgException();
    errno = 0;
    if (fwrite(lpBuf, 1, nCount, m_pStream) != nCount)
        ThrowStreamError();
}

ULONGLONG CStdioFile::Seek(LONGLONG lOff, UINT nFrom)
{
    // Indexed by nFrom in the order begin, current, end.
    static const int kOrigins[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    if (nFrom > end || m_pStream == NULL)
        AfxThrowInvalidArgException();
    errno = 0;
    if (_fseeki64(m_pStream, lOff, kOrigins[nFrom]) != 0)
        AfxThrowFileException(CFileException::badSeek, errno, m_strFileName);
    return GetPosition();
}

ULONGLONG CStdioFile::GetPosition() const
{
    if (m_pStream == NULL)
        AfxThrowInvalidArgException();
    errno = 0;
    __int64 nPosition = _ftelli64(m_pStream);
    if (nPosition < 0)
        AfxThrowFileException(CFileException::badSeek, errno, m_strFileName);
    return static_cast<ULONGLONG>(nPosition);
}

ULONGLONG CStdioFile::GetLength() const
{
    // The stream may hold unwritten bytes: ask it, not the handle.
    CStdioFile* self = const_cast<CStdioFile*>(this);
    // Measuring moves the stream to its end, so the position is noted first and restored
    // afterwards.
    ULONGLONG nPosition = GetPosition();
    ULONGLONG nLength = self->Seek(0, end);
    self->Seek(static_cast<LONGLONG>(nPosition), begin);
    return nLength;
}

void CStdioFile::SetLength(ULONGLONG dwNewLen)
{
    // Buffered bytes must reach the file before its end is moved; written later, they could
    // lengthen it again.
    Flush();
    CFile::SetLength(dwNewLen);
    Seek(static_cast<LONGLONG>(dwNewLen), begin);  // realign the stream with the handle
}

// Passes the buffer to the system with fflush; unlike CFile::Flush it does not ask the system to
// force the data to disk.
void CStdioFile::Flush()
{
    if (m_pStream != NULL && fflush(m_pStream) != 0)
        ThrowStreamError();
}

void CStdioFile::Close()
{
    int nResult = 0;
    int nErrno = 0;
    if (m_pStream != NULL)
    {
        errno = 0;
        // Writes out the remaining buffer, so the result matters even when earlier writes
        // succeeded. A stream supplied by the caller is closed too.
        nResult = fclose(m_pStream);  // closes the handle too
        nErrno = errno;
    }
    // The members are reset before an error is thrown, as the stream is no longer usable even if
    // fclose failed.
    m_pStream = NULL;
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    CString strName = m_strFileName;
    m_strFileName.Empty();
    if (nResult != 0)
        CFileException::ThrowErrno(nErrno != 0 ? nErrno : EIO, strName);
}

void CStdioFile::Abort()
{
    // A stream supplied by the caller is let go without being closed. Errors from fclose are
    // ignored.
    if (m_pStream != NULL && m_bCloseOnDelete)
        fclose(m_pStream);
    m_pStream = NULL;
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    m_strFileName.Empty();
}
