// CMemFile and CSharedFile: files held in one memory block.
#include "afxfile.h"

#include <cstdlib>

// Presents a growing block of memory through the file interface, either from the C heap or, in the
// derived class, from a global memory handle. Three values describe the block: m_nBufferSize is
// its capacity, m_nFileSize the part that counts as contents, and m_nPosition the place of the
// next transfer. Write and SetLength ask GrowFile for room, which obtains it through Alloc and
// Realloc and leaves length and position alone. m_bAutoDelete tells whether the block is released
// by FreeBuffer or belongs to the caller.
IMPLEMENT_DYNAMIC(CMemFile, CFile)
IMPLEMENT_DYNAMIC(CSharedFile, CMemFile)

// ---- CMemFile -------------------------------------------------------------------------

CMemFile::CMemFile(UINT nGrowBytes)
    : m_nGrowBytes(nGrowBytes), m_nPosition(0), m_nBufferSize(0), m_nFileSize(0),
      m_lpBuffer(NULL), m_bAutoDelete(TRUE)
{
}

CMemFile::CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes)
    : m_nGrowBytes(0), m_nPosition(0), m_nBufferSize(0), m_nFileSize(0), m_lpBuffer(NULL),
      m_bAutoDelete(TRUE)
{
    // The members are set first because Attach begins by releasing the current block, which must
    // read as none.
    Attach(lpBuffer, nBufferSize, nGrowBytes);
}

CMemFile::~CMemFile()
{
    FreeBuffer();
}

// Arguments are checked before the old block is released, so a refused call changes nothing.
void CMemFile::Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes)
{
    if (lpBuffer == NULL && nBufferSize != 0)
        AfxThrowInvalidArgException();
    FreeBuffer();
    m_nGrowBytes = nGrowBytes;
    m_nPosition = 0;
    m_nBufferSize = nBufferSize;
    // Without a grow step the block is taken as finished contents; otherwise it is spare room for
    // writing. A block of 100 bytes has length 100 with step 0, but length 0 and capacity 100 with
    // step 16.
    m_nFileSize = (nGrowBytes == 0) ? nBufferSize : 0;
    m_lpBuffer = lpBuffer;
    m_bAutoDelete = FALSE;
}

// Ownership passes to the caller, who must release the block by the means that allocated it. The
// grow step is kept, so the file can be written again from empty.
BYTE* CMemFile::Detach()
{
    BYTE* lpBuffer = m_lpBuffer;
    m_lpBuffer = NULL;
    m_nFileSize = 0;
    m_nBufferSize = 0;
    m_nPosition = 0;
    m_bAutoDelete = TRUE;
    return lpBuffer;
}

void CMemFile::FreeBuffer()
{
    if (m_lpBuffer != NULL && m_bAutoDelete)
        Free(m_lpBuffer);
    m_lpBuffer = NULL;
    m_nFileSize = 0;
    m_nBufferSize = 0;
    m_nPosition = 0;
    // With no borrowed block left, the file is back in its initial state, where the next block
    // will be its own.
    m_bAutoDelete = TRUE;
}

BOOL CMemFile::Open(LPCTSTR, UINT, CFileException*)
{
    // There is no named file behind the object; contents come from Attach or from writing.
    AfxThrowNotSupportedException();
}

// Reports failure with NULL, as does Realloc; GrowFile turns that into an exception. A derived
// class that replaces one of Alloc, Realloc and Free needs to replace them together.
BYTE* CMemFile::Alloc(SIZE_T nBytes)
{
    return static_cast<BYTE*>(malloc(nBytes));
}

BYTE* CMemFile::Realloc(BYTE* lpMem, SIZE_T nBytes)
{
    return static_cast<BYTE*>(realloc(lpMem, nBytes));
}

void CMemFile::Free(BYTE* lpMem)
{
    free(lpMem);
}

void CMemFile::GrowFile(SIZE_T dwNewLen)
{
    if (dwNewLen <= m_nBufferSize)
        return;
    // A step of 0 marks a block of fixed size. Leaving here also keeps the division below from
    // dividing by zero.
    if (m_nGrowBytes == 0)
        AfxThrowMemoryException();

    // A multiple of the grow step, at least half as large again as before: a file
    // written in small pieces is not copied once per step.
    SIZE_T nTarget = dwNewLen;
    // With step 1024 and capacity 4096, a request for 4100 gives the target 4096 + 2048 = 6144,
    // already a multiple of the step. From capacity 0, a request for 10 gives 1024.
    if (m_nBufferSize + m_nBufferSize / 2 > nTarget)
        nTarget = m_nBufferSize + m_nBufferSize / 2;
    SIZE_T nNewBufferSize = (nTarget + m_nGrowBytes - 1) / m_nGrowBytes * m_nGrowBytes;
    if (nNewBufferSize < dwNewLen)  // overflow
        AfxThrowMemoryException();

    BYTE* lpNew;
    if (m_lpBuffer == NULL)
        lpNew = Alloc(nNewBufferSize);
    else if (m_bAutoDelete)
        lpNew = Realloc(m_lpBuffer, nNewBufferSize);
    else
    {
        // The caller's block is never resized or freed here: move to one of our own.
        lpNew = Alloc(nNewBufferSize);
        // Bytes beyond the file length are not contents and need not move.
        if (lpNew != NULL)
            memcpy(lpNew, m_lpBuffer, m_nFileSize);
    }
    // The new block is held in a local until here, so after a failure the old capacity and
    // contents remain in place.
    if (lpNew == NULL)
        AfxThrowMemoryException();
    m_lpBuffer = lpNew;
    m_nBufferSize = nNewBufferSize;
    m_bAutoDelete = TRUE;
}

// Returns what is left if that is less than requested: at position 7 of 10 bytes, a request for 5
// yields 3. A position at or past the end yields 0.
UINT CMemFile::Read(void* lpBuf, UINT nCount)
{
    if (nCount == 0 || m_nPosition >= m_nFileSize)
        return 0;
    if (lpBuf == NULL)
        AfxThrowInvalidArgException();
    SIZE_T nRead = m_nFileSize - m_nPosition;
    if (nRead > nCount)
        nRead = nCount;
    memcpy(lpBuf, m_lpBuffer + m_nPosition, nRead);
    m_nPosition += nRead;
    return static_cast<UINT>(nRead);
}

void CMemFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return;
    if (lpBuf == NULL)
        AfxThrowInvalidArgException();
    // If the sum wraps around, it ends up below the start, which the next check detects before
    // anything is changed.
    SIZE_T nEnd = m_nPosition + nCount;
    if (nEnd < m_nPosition)
        AfxThrowMemoryException();
    if (nEnd > m_nBufferSize)
        GrowFile(nEnd);
    // With length 4 and position 10, writing 2 bytes first clears offsets 4 to 9 and leaves a
    // length of 12.
    if (m_nPosition > m_nFileSize)  // written past a seek beyond the end: no stale bytes
        memset(m_lpBuffer + m_nFileSize, 0, m_nPosition - m_nFileSize);
    memcpy(m_lpBuffer + m_nPosition, lpBuf, nCount);
    m_nPosition = nEnd;
    // Overwriting bytes inside the file leaves its length alone.
    if (m_nPosition > m_nFileSize)
        m_nFileSize = m_nPosition;
}

// A position past the end is accepted and allocates nothing; the gap is filled when something is
// written there. With length 100, an offset of -10 from the end gives 90.
ULONGLONG CMemFile::Seek(LONGLONG lOff, UINT nFrom)
{
    LONGLONG nBase;
    switch (nFrom)
    {
    case begin: nBase = 0; break;
    case current: nBase = static_cast<LONGLONG>(m_nPosition); break;
    case end: nBase = static_cast<LONGLONG>(m_nFileSize); break;
    default: AfxThrowInvalidArgException();
    }
    LONGLONG nNewPosition = nBase + lOff;
    if (nNewPosition < 0)
        AfxThrowFileException(CFileException::badSeek, -1, m_strFileName);
    m_nPosition = static_cast<SIZE_T>(nNewPosition);
    return m_nPosition;
}

void CMemFile::SetLength(ULONGLONG dwNewLen)
{
    // On a 32-bit platform the 64-bit length may not fit SIZE_T, and the cast below would silently
    // shorten it.
    if (dwNewLen > static_cast<SIZE_T>(-1))
        AfxThrowMemoryException();
    SIZE_T nNewLength = static_cast<SIZE_T>(dwNewLen);
    if (nNewLength > m_nBufferSize)
        GrowFile(nNewLength);
    // Spare bytes may hold data from before an earlier cut, so the part being added is cleared.
    if (nNewLength > m_nFileSize)
        memset(m_lpBuffer + m_nFileSize, 0, nNewLength - m_nFileSize);
    // Shrinking pulls the position back to the new end but keeps the capacity.
    if (nNewLength < m_nPosition)
        m_nPosition = nNewLength;
    m_nFileSize = nNewLength;
}

void CMemFile::Close()
{
    // Discards the contents of an owned block; a caller who wants them must use Detach first.
    FreeBuffer();
}

// ---- CSharedFile ----------------------------------------------------------------------

CSharedFile::CSharedFile(UINT nAllocFlags, UINT nGrowBytes)
    : CMemFile(nGrowBytes), m_nAllocFlags(nAllocFlags), m_hGlobalMemory(NULL), m_bAllowGrow(TRUE)
{
}

CSharedFile::~CSharedFile()
{
    // Here, not in ~CMemFile, so that Free is still the global-memory one.
    FreeBuffer();
}

// Hands over the unlocked handle, and the caller becomes responsible for freeing it. The pointer
// returned by the base Detach is dropped, as it is no longer valid once the block is unlocked.
HGLOBAL CSharedFile::Detach()
{
    HGLOBAL hMem = m_hGlobalMemory;
    if (hMem != NULL)
        ::GlobalUnlock(hMem);
    m_hGlobalMemory = NULL;
    CMemFile::Detach();
    m_bAllowGrow = TRUE;
    return hMem;
}

void CSharedFile::SetHandle(HGLOBAL hGlobalMemory, BOOL bAllowGrow)
{
    if (hGlobalMemory == NULL)
        AfxThrowInvalidArgException();
    // Locked before the old block is released, so a handle that cannot be locked leaves the file
    // as it was.
    BYTE* lpBuffer = static_cast<BYTE*>(::GlobalLock(hGlobalMemory));
    if (lpBuffer == NULL)
        AfxThrowMemoryException();
    FreeBuffer();
    m_hGlobalMemory = hGlobalMemory;
    m_lpBuffer = lpBuffer;
    // GlobalSize may exceed the size once requested, so the file length can include some trailing
    // bytes.
    m_nBufferSize = m_nFileSize = ::GlobalSize(hGlobalMemory);
    m_nPosition = 0;
    // The file takes over the handle and frees it unless Detach is called first.
    m_bAutoDelete = TRUE;
    m_bAllowGrow = bAllowGrow;
}

// The block stays locked while the file uses it, because the base class works with a plain
// pointer. The handle is kept for Realloc, Free and Detach.
BYTE* CSharedFile::Alloc(SIZE_T nBytes)
{
    HGLOBAL hMem = ::GlobalAlloc(m_nAllocFlags, nBytes);
    if (hMem == NULL)
        return NULL;
    BYTE* lpMem = static_cast<BYTE*>(::GlobalLock(hMem));
    if (lpMem == NULL)
    {
        ::GlobalFree(hMem);
        return NULL;
    }
    m_hGlobalMemory = hMem;
    return lpMem;
}

BYTE* CSharedFile::Realloc(BYTE* lpMem, SIZE_T nBytes)
{
    // NULL makes GrowFile throw a memory exception, which is how a file that may not grow refuses
    // a longer write.
    if (!m_bAllowGrow || lpMem == NULL || m_hGlobalMemory == NULL)
        return NULL;
    ::GlobalUnlock(m_hGlobalMemory);
    // The block was unlocked above so that the system may move it. The address can change, hence
    // the new lock below.
    HGLOBAL hNew = ::GlobalReAlloc(m_hGlobalMemory, nBytes, GMEM_MOVEABLE);
    if (hNew == NULL)
    {
        // The old block is still valid: lock it again so the file stays usable.
        m_lpBuffer = static_cast<BYTE*>(::GlobalLock(m_hGlobalMemory));
        return NULL;
    }
    m_hGlobalMemory = hNew;
    return static_cast<BYTE*>(::GlobalLock(hNew));
}

// The pointer is ignored because the block is released by its handle. Clearing the handle makes a
// second call do nothing.
void CSharedFile::Free(BYTE*)
{
    if (m_hGlobalMemory == NULL)
        return;
    ::GlobalUnlock(m_hGlobalMemory);
    ::GlobalFree(m_hGlobalMemory);
    m_hGlobalMemory = NULL;
}
