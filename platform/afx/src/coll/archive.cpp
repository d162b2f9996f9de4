// CArchive: buffering, values, counts, strings and text lines.
#include "afxarch.h"

#include <climits>

namespace
{
// The own buffer is raised to this size and a smaller caller buffer is refused, which gives
// FillBuffer room for the small fixed-size values it is asked to gather.
const UINT kMinBufferSize = 128;  // room for any single value and a string length prefix
}

// The three buffer pointers mean different things in each mode. When storing, start to cur holds
// bytes not yet written and cur to max is free room. When loading, cur to max holds bytes read
// from the file but not yet consumed. The file pointer doubles as the open flag: once it is NULL,
// the mode checks refuse further work. A caller's buffer is used in place, so it must outlive the
// archive's use of it.
CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void* lpBuf)
    : m_pDocument(NULL), m_pFile(pFile), m_nMode(nMode), m_nObjectSchema(static_cast<UINT>(-1)),
      m_bUserBuf(lpBuf != NULL), m_lpBufStart(NULL), m_lpBufMax(NULL), m_lpBufCur(NULL),
      m_nBufSize(0), m_nMapCount(1)
{
    if (pFile == NULL)
        AfxThrowInvalidArgException();
    // A caller's buffer cannot be enlarged here, so a short one is an error; for an own buffer the
    // same size would just be rounded up.
    if (lpBuf != NULL && nBufSize < static_cast<int>(kMinBufferSize))
        AfxThrowInvalidArgException();
    m_nBufSize = nBufSize < static_cast<int>(kMinBufferSize) ? kMinBufferSize : static_cast<UINT>(nBufSize);
    if (lpBuf != NULL)
        m_lpBufStart = static_cast<BYTE*>(lpBuf);
    else
    {
        m_ownBuffer.resize(m_nBufSize);
        m_lpBufStart = m_ownBuffer.data();
    }
    m_lpBufCur = m_lpBufStart;
    // Loading starts with max equal to cur, an empty buffer, so the first read goes to the file.
    // Storing starts with the whole buffer free.
    m_lpBufMax = IsLoading() ? m_lpBufStart : m_lpBufStart + m_nBufSize;
    m_strFileName = pFile->GetFilePath();
    m_loadArray.push_back(LoadEntry{NULL, NULL, 0, false});  // index 0: the null tag
}

CArchive::~CArchive()
{
    // With bNoFlushOnDelete set, pending bytes are dropped unless Close was called earlier. After
    // Close or Abort the file pointer is NULL and there is nothing left to do.
    if (m_pFile != NULL && !(m_nMode & bNoFlushOnDelete))
    {
        // An exception must not leave a destructor, so a failed flush goes unreported here.
        // Callers that need to know about write errors have to call Close themselves.
        try
        {
            Close();
        }
        catch (CException* e)
        {
            e->Delete();
        }
        catch (...)
        {
        }
    }
}

void CArchive::Fail(int nCause) const
{
    AfxThrowArchiveException(nCause, m_strFileName);
}

void CArchive::CheckStoring()
{
    // Tested before the mode, so a closed or aborted archive reports genericException whichever
    // direction it had.
    if (m_pFile == NULL)
        Fail(CArchiveException::genericException);
    if (IsLoading())
        Fail(CArchiveException::readOnly);
}

void CArchive::CheckLoading()
{
    if (m_pFile == NULL)
        Fail(CArchiveException::genericException);
    if (IsStoring())
        Fail(CArchiveException::writeOnly);
}

UINT CArchive::GetObjectSchema()
{
    UINT nResult = m_nObjectSchema;
    // The schema can be fetched once per object: the reset makes a second call return -1 until
    // another load sets it.
    m_nObjectSchema = static_cast<UINT>(-1);
    return nResult;
}

// ---- Buffer ------------------------------------------------------------------------------

void CArchive::FlushBuffer()
{
    UINT nBytes = static_cast<UINT>(m_lpBufCur - m_lpBufStart);
    m_lpBufCur = m_lpBufStart;  // dropped even when the write fails: no double writes
    if (nBytes != 0)
        m_pFile->Write(m_lpBufStart, nBytes);
}

// Gathers at least nBytesNeeded contiguous unread bytes at the start of the buffer. The request
// must not exceed m_nBufSize: with a full buffer nRoom becomes 0 and the loop could not make
// progress.
void CArchive::FillBuffer(UINT nBytesNeeded)
{
    UINT nWaiting = static_cast<UINT>(m_lpBufMax - m_lpBufCur);
    // Unread bytes move to the front first, since the value being read may straddle two file
    // reads. The regions can overlap, hence memmove.
    if (nWaiting != 0 && m_lpBufCur != m_lpBufStart)
        memmove(m_lpBufStart, m_lpBufCur, nWaiting);
    m_lpBufCur = m_lpBufStart;
    m_lpBufMax = m_lpBufStart + nWaiting;
    // A file may return fewer bytes than asked for, so reading goes on until the need is met; only
    // a read of 0 counts as the end.
    while (static_cast<UINT>(m_lpBufMax - m_lpBufStart) < nBytesNeeded)
    {
        UINT nRoom = m_nBufSize - static_cast<UINT>(m_lpBufMax - m_lpBufStart);
        UINT nRead = m_pFile->Read(m_lpBufMax, nRoom);
        if (nRead == 0)
            Fail(CArchiveException::endOfFile);
        m_lpBufMax += nRead;
    }
}

ULONGLONG CArchive::BytesLeft() const
{
    // The file position is already past the buffered bytes, so they are added to what the file
    // itself still holds.
    ULONGLONG nBuffered = static_cast<ULONGLONG>(m_lpBufMax - m_lpBufCur);
    try
    {
        ULONGLONG nLength = m_pFile->GetLength();
        ULONGLONG nPosition = m_pFile->GetPosition();
        return nBuffered + (nLength > nPosition ? nLength - nPosition : 0);
    }
    catch (CException* e)
    {
        // A file that cannot tell its length: the reads themselves find the end.
        e->Delete();
        return ULLONG_MAX;
    }
}

// Lets a loader refuse an impossible count before it allocates memory for it. Nothing is consumed.
// When the file cannot report its length, this check passes and the later read has to detect the
// end.
void CArchive::CheckAvailable(ULONGLONG nCount, ULONGLONG nElementSize)
{
    CheckLoading();
    // Division avoids the overflow the product could have: 2^63 elements of 2 bytes would wrap to
    // 0 and seem to fit, but 2^63 exceeds ULLONG_MAX / 2 and fails.
    if (nElementSize != 0 && nCount > ULLONG_MAX / nElementSize)
        Fail(CArchiveException::endOfFile);
    ULONGLONG nBytes = nCount * nElementSize;
    // The buffer alone often answers the question, which saves asking the file for its length and
    // position.
    if (nBytes <= static_cast<ULONGLONG>(m_lpBufMax - m_lpBufCur))
        return;
    if (nBytes > BytesLeft())
        Fail(CArchiveException::endOfFile);
}

void CArchive::Flush()
{
    if (m_pFile == NULL)
        return;
    if (IsStoring())
        FlushBuffer();
    else
    {
        // Loading reads ahead, so the file is moved back to the archive's logical position. With
        // 128 bytes buffered and 40 consumed, it seeks by -88.
        LONGLONG nUnread = m_lpBufMax - m_lpBufCur;
        m_lpBufCur = m_lpBufMax = m_lpBufStart;
        if (nUnread != 0)
            m_pFile->Seek(-nUnread, CFile::current);
    }
}

void CArchive::Close()
{
    if (m_pFile == NULL)
        return;
    // The archive is detached even when the flush throws, so the destructor does not try again;
    // the caller still gets the exception.
    try
    {
        Flush();
    }
    catch (...)
    {
        m_pFile = NULL;
        throw;
    }
    m_pFile = NULL;
}

// Detaches without touching the file: pending output is discarded, and read-ahead is not undone by
// a seek as it is in Flush. The destructor then skips Close.
void CArchive::Abort()
{
    m_lpBufCur = m_lpBufStart;
    m_lpBufMax = IsLoading() ? m_lpBufStart : m_lpBufStart + m_nBufSize;
    m_pFile = NULL;
}

// ---- Raw bytes ---------------------------------------------------------------------------

UINT CArchive::Read(void* lpBuf, UINT nMax)
{
    CheckLoading();
    if (nMax == 0)
        return 0;
    if (lpBuf == NULL)
        AfxThrowInvalidArgException();
    BYTE* lpDest = static_cast<BYTE*>(lpBuf);
    UINT nRead = 0;
    // Returns short only when the file reports its end. For 500 bytes with 20 left in a 128-byte
    // buffer, the first pass copies 20, and the remaining 480 are read directly into the caller's
    // memory.
    while (nRead < nMax)
    {
        if (m_lpBufCur == m_lpBufMax)
        {
            UINT nLeft = nMax - nRead;
            if (nLeft >= m_nBufSize)
            {
                // Large blocks go straight to the caller.
                UINT nGot = m_pFile->Read(lpDest + nRead, nLeft);
                if (nGot == 0)
                    break;
                nRead += nGot;
                continue;
            }
            // The buffer is marked empty before the read, so an exception from the file cannot
            // leave stale bytes looking unread.
            m_lpBufCur = m_lpBufMax = m_lpBufStart;
            UINT nGot = m_pFile->Read(m_lpBufStart, m_nBufSize);
            if (nGot == 0)
                break;
            m_lpBufMax = m_lpBufStart + nGot;
        }
        UINT nCopy = static_cast<UINT>(m_lpBufMax - m_lpBufCur);
        if (nCopy > nMax - nRead)
            nCopy = nMax - nRead;
        memcpy(lpDest + nRead, m_lpBufCur, nCopy);
        m_lpBufCur += nCopy;
        nRead += nCopy;
    }
    return nRead;
}

void CArchive::EnsureRead(void* lpBuf, UINT nCount)
{
    if (Read(lpBuf, nCount) != nCount)
        Fail(CArchiveException::endOfFile);
}

void CArchive::Write(const void* lpBuf, UINT nMax)
{
    CheckStoring();
    if (nMax == 0)
        return;
    if (lpBuf == NULL)
        AfxThrowInvalidArgException();
    if (nMax <= static_cast<UINT>(m_lpBufMax - m_lpBufCur))
    {
        memcpy(m_lpBufCur, lpBuf, nMax);
        m_lpBufCur += nMax;
        return;
    }
    // Earlier bytes must reach the file before a large block bypasses the buffer, or the output
    // would be out of order.
    FlushBuffer();
    if (nMax >= m_nBufSize)
        m_pFile->Write(lpBuf, nMax);
    else
    {
        memcpy(m_lpBufCur, lpBuf, nMax);
        m_lpBufCur += nMax;
    }
}

// ---- Counts ------------------------------------------------------------------------------

void CArchive::WriteCount(DWORD_PTR dwCount)
{
    // 0xFFFF is the escape to the next width, so it cannot stand for itself. A count of 65534
    // takes one WORD, while 65535 is written as 0xFFFF followed by the DWORD 65535. The DWORD step
    // works the same way.
    if (dwCount < 0xFFFF)
    {
        *this << static_cast<WORD>(dwCount);
        return;
    }
    *this << static_cast<WORD>(0xFFFF);
    if (static_cast<ULONGLONG>(dwCount) < 0xFFFFFFFFull)
    {
        *this << static_cast<DWORD>(dwCount);
        return;
    }
    *this << static_cast<DWORD>(0xFFFFFFFF);
    *this << static_cast<ULONGLONG>(dwCount);
}

DWORD_PTR CArchive::ReadCount()
{
    WORD wCount;
    *this >> wCount;
    ULONGLONG nCount = wCount;
    if (wCount == 0xFFFF)
    {
        DWORD dwCount;
        *this >> dwCount;
        nCount = dwCount;
        if (dwCount == 0xFFFFFFFF)
            *this >> nCount;
    }
    // Assumes that each counted element takes at least one byte, so a count larger than the
    // remaining data is refused before the caller sizes anything by it.
    CheckAvailable(nCount, 1);
    return static_cast<DWORD_PTR>(nCount);
}

// ---- Strings -----------------------------------------------------------------------------

namespace
{
// The length counts characters, not bytes, and widens from BYTE to WORD to DWORD to ULONGLONG. A
// narrow string of 5 gets just 05; a wide one of 300 gets FF, FFFE as the wide marker, then FF and
// the WORD 300.
void WriteStringLength(CArchive& ar, ULONGLONG nLength, bool bWide)
{
    if (bWide)
    {
        ar << static_cast<BYTE>(0xFF);
        ar << static_cast<WORD>(0xFFFE);
    }
    if (nLength < 0xFF)
        ar << static_cast<BYTE>(nLength);
    else if (nLength < 0xFFFE)
    {
        ar << static_cast<BYTE>(0xFF);
        ar << static_cast<WORD>(nLength);
    }
    else
    {
        ar << static_cast<BYTE>(0xFF);
        ar << static_cast<WORD>(0xFFFF);
        if (nLength < 0xFFFFFFFFull)
            ar << static_cast<DWORD>(nLength);
        else
        {
            ar << static_cast<DWORD>(0xFFFFFFFF);
            ar << nLength;
        }
    }
}

// The stored length in characters; nCharSize tells narrow (1) or wide (2) text.
ULONGLONG ReadStringLength(CArchive& ar, UINT& nCharSize)
{
    nCharSize = 1;
    BYTE bLength;
    ar >> bLength;
    if (bLength < 0xFF)
        return bLength;
    WORD wLength;
    ar >> wLength;
    if (wLength == 0xFFFE)
    {
        nCharSize = sizeof(wchar_t);
        // After the wide marker the length starts over from its BYTE form, as WriteStringLength
        // wrote it.
        ar >> bLength;
        if (bLength < 0xFF)
            return bLength;
        ar >> wLength;
    }
    if (wLength < 0xFFFE)
        return wLength;
    DWORD dwLength;
    ar >> dwLength;
    if (dwLength < 0xFFFFFFFF)
        return dwLength;
    ULONGLONG qwLength;
    ar >> qwLength;
    return qwLength;
}

// Reads the characters of a string whose prefix was just read; checks the length
// against what is left before allocating anything.
template <typename XCHAR> CStringT<XCHAR> ReadStringBody(CArchive& ar, ULONGLONG nLength)
{
    ar.CheckAvailable(nLength, sizeof(XCHAR));
    // The casts to int and UINT below need a byte size within INT_MAX. The product cannot wrap
    // here because CheckAvailable has already refused such lengths.
    if (nLength * sizeof(XCHAR) > static_cast<ULONGLONG>(INT_MAX))
        AfxThrowArchiveException(CArchiveException::genericException, ar.m_strFileName);
    CStringT<XCHAR> str;
    int nChars = static_cast<int>(nLength);
    XCHAR* pBuffer = str.GetBufferSetLength(nChars);
    ar.EnsureRead(pBuffer, static_cast<UINT>(nLength * sizeof(XCHAR)));
    str.ReleaseBuffer(nChars);
    return str;
}
}  // namespace

CArchive& AFXAPI operator<<(CArchive& ar, const CStringW& str)
{
    WriteStringLength(ar, static_cast<ULONGLONG>(str.GetLength()), true);
    ar.Write(str.GetString(), static_cast<UINT>(str.GetLength()) * sizeof(wchar_t));
    return ar;
}

CArchive& AFXAPI operator<<(CArchive& ar, const CStringA& str)
{
    WriteStringLength(ar, static_cast<ULONGLONG>(str.GetLength()), false);
    ar.Write(str.GetString(), static_cast<UINT>(str.GetLength()));
    return ar;
}

// Accepts text stored in either width and converts narrow text through the ANSI code page. The
// target is assigned only after the whole body was read, so a failed load leaves its old value.
CArchive& AFXAPI operator>>(CArchive& ar, CStringW& str)
{
    UINT nCharSize;
    ULONGLONG nLength = ReadStringLength(ar, nCharSize);
    if (nCharSize == sizeof(wchar_t))
        str = ReadStringBody<wchar_t>(ar, nLength);
    else
    {
        CStringA narrow = ReadStringBody<char>(ar, nLength);
        str = AfxNarrowToWide(narrow.GetString(), narrow.GetLength(), CP_ACP);
    }
    return ar;
}

CArchive& AFXAPI operator>>(CArchive& ar, CStringA& str)
{
    UINT nCharSize;
    ULONGLONG nLength = ReadStringLength(ar, nCharSize);
    if (nCharSize == 1)
        str = ReadStringBody<char>(ar, nLength);
    else
    {
        CStringW wide = ReadStringBody<wchar_t>(ar, nLength);
        str = AfxWideToNarrow(wide.GetString(), wide.GetLength(), CP_ACP);
    }
    return ar;
}

CArchive& CArchive::operator<<(const wchar_t* psz)
{
    if (psz == NULL)
        AfxThrowInvalidArgException();
    return ::operator<<(*this, CStringW(psz));
}

CArchive& CArchive::operator<<(const char* psz)
{
    if (psz == NULL)
        AfxThrowInvalidArgException();
    return ::operator<<(*this, CStringA(psz));
}

// ---- Text lines --------------------------------------------------------------------------

void CArchive::WriteString(LPCTSTR lpsz)
{
    if (lpsz == NULL)
        AfxThrowInvalidArgException();
    // Neither the terminator nor a line break is stored; a caller that wants ReadString to find
    // lines must write the "\n" itself.
    Write(lpsz, static_cast<UINT>(wcslen(lpsz)) * sizeof(wchar_t));
}

BOOL CArchive::ReadString(CString& rString)
{
    rString.Empty();
    bool bAny = false;
    wchar_t ch;
    while (Read(&ch, sizeof(ch)) == sizeof(ch))
    {
        bAny = true;
        if (ch == L'\n')
            break;
        rString.AppendChar(ch);
    }
    int nLength = rString.GetLength();
    // One "\r" is removed from the end, and also from a last line that has no "\n". Any others
    // inside the line are kept.
    if (nLength > 0 && rString[nLength - 1] == L'\r')
        rString.Truncate(nLength - 1);
    // A blank line gives TRUE with an empty string; FALSE means that not one whole character could
    // be read.
    return bAny ? TRUE : FALSE;
}

LPTSTR CArchive::ReadString(LPTSTR lpsz, UINT nMax)
{
    if (lpsz == NULL || nMax == 0)
        AfxThrowInvalidArgException();
    UINT nRead = 0;
    wchar_t ch;
    // Room is tested before reading, so a full buffer consumes nothing extra and the next call
    // continues the line. With nMax 4, "abcdef\n" comes out as "abc", "def" and "\n".
    while (nRead + 1 < nMax && Read(&ch, sizeof(ch)) == sizeof(ch))
    {
        if (ch == L'\r')
            continue;  // "\r\n" comes out as "\n"
        lpsz[nRead++] = ch;
        if (ch == L'\n')
            break;
    }
    lpsz[nRead] = 0;
    return nRead == 0 ? NULL : lpsz;
}

// ---- Platform structures -------------------------------------------------------------------

CArchive& AFXAPI operator<<(CArchive& ar, SIZE size)
{
    // The structure goes out as its raw memory image, so its size and field layout are part of the
    // stored format; the matching operator>> reads the same bytes back.
    ar.Write(&size, sizeof(size));
    return ar;
}

CArchive& AFXAPI operator<<(CArchive& ar, POINT point)
{
    ar.Write(&point, sizeof(point));
    return ar;
}

CArchive& AFXAPI operator<<(CArchive& ar, const RECT& rect)
{
    ar.Write(&rect, sizeof(rect));
    return ar;
}

CArchive& AFXAPI operator>>(CArchive& ar, SIZE& size)
{
    ar.EnsureRead(&size, sizeof(size));
    return ar;
}

CArchive& AFXAPI operator>>(CArchive& ar, POINT& point)
{
    ar.EnsureRead(&point, sizeof(point));
    return ar;
}

CArchive& AFXAPI operator>>(CArchive& ar, RECT& rect)
{
    ar.EnsureRead(&rect, sizeof(rect));
    return ar;
}
