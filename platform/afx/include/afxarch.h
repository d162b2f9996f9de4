// CArchive: the class library's binary serialization over any CFile, in the class
// library's own byte formats (little-endian values, length-prefixed strings with the
// Unicode marker, compact counts, class records and object references).
//
// Reading treats the bytes as outside input: lengths and counts beyond the bytes left,
// references to unknown indexes and classes other than the expected one raise
// CArchiveException; nothing is read out of bounds and no unexpected class is created.
#ifndef VORNA_PLATFORM_AFX_INCLUDE_AFXARCH_H
#define VORNA_PLATFORM_AFX_INCLUDE_AFXARCH_H

#include "afxfile.h"

#include <unordered_map>
#include <vector>

class CDocument;

class CArchive
{
public:
    enum Mode { store = 0, load = 1, bNoFlushOnDelete = 2, bNoByteSwap = 4 };

    // nBufSize is the size of the archive's own buffer; lpBuf, when given, is used as
    // that buffer (it must hold nBufSize bytes and outlive the archive).
    CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096, void* lpBuf = NULL);
    // Closes the archive (storing: flushes) unless Close or Abort ran, or the mode
    // has bNoFlushOnDelete. Errors while closing here are swallowed.
    ~CArchive();

    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const { return (m_nMode & load) != 0; }
    BOOL IsStoring() const { return (m_nMode & load) == 0; }
    BOOL IsByteSwapping() const { return FALSE; }
    // Loading: no bytes are waiting in the archive's buffer.
    BOOL IsBufferEmpty() const { return m_lpBufCur == m_lpBufMax; }
    CFile* GetFile() const { return m_pFile; }

    // The schema of the object being loaded, for a versionable class's Serialize.
    // The first call answers it, later calls (UINT)-1.
    UINT GetObjectSchema();
    void SetObjectSchema(UINT nSchema) { m_nObjectSchema = nSchema; }

    // Storing: writes the buffer to the file. Loading: hands unread bytes back to the
    // file (seeks back), so the file stands right after what was read.
    void Flush();
    // Flushes and lets go of the file (which stays open).
    void Close();
    // Lets go of the file without writing what is still buffered.
    void Abort();

    // Raw bytes. Read answers how many it got (fewer only at the end of the file).
    UINT Read(void* lpBuf, UINT nMax);
    // As Read, but raises endOfFile unless all nCount bytes are there.
    void EnsureRead(void* lpBuf, UINT nCount);
    void Write(const void* lpBuf, UINT nMax);

    // Text lines: WriteString writes the characters only; ReadString reads up to and
    // without the next "\n" (and a "\r" before it); FALSE / NULL at the end.
    void WriteString(LPCTSTR lpsz);
    BOOL ReadString(CString& rString);
    LPTSTR ReadString(LPTSTR lpsz, UINT nMax);

    // Compact count: a WORD below 0xFFFF, else 0xFFFF and a DWORD. A count read back
    // is never larger than the bytes left (each element takes at least one byte).
    void WriteCount(DWORD_PTR dwCount);
    DWORD_PTR ReadCount();
    // Raises endOfFile unless nCount elements of nElementSize bytes can still be read.
    void CheckAvailable(ULONGLONG nCount, ULONGLONG nElementSize = 1);

    // Objects with their class: a class record on first use (new-class tag, schema,
    // name), a reference once known; the null tag for NULL.
    void WriteObject(const CObject* pOb);
    // With pClassRefRequested, anything not of (or derived from) that class is refused
    // with badClass before it is created.
    CObject* ReadObject(const CRuntimeClass* pClassRefRequested);
    void WriteClass(const CRuntimeClass* pClassRef);
    // Answers the class read, or NULL with *pObTag set when the tag is an object
    // reference (or the null tag). *pSchema receives the stored schema; without pSchema
    // the next GetObjectSchema answers it.
    CRuntimeClass* ReadClass(const CRuntimeClass* pClassRefRequested = NULL,
                             UINT* pSchema = NULL, DWORD* pObTag = NULL);
    void SerializeClass(const CRuntimeClass* pClassRef);

    // ---- Values, little-endian ---------------------------------------------------------
    CArchive& operator<<(BYTE by) { return WriteValue(by); }
    CArchive& operator<<(WORD w) { return WriteValue(w); }
    CArchive& operator<<(LONG l) { return WriteValue(l); }
    CArchive& operator<<(DWORD dw) { return WriteValue(dw); }
    CArchive& operator<<(LONGLONG dwdw) { return WriteValue(dwdw); }
    CArchive& operator<<(ULONGLONG dwdw) { return WriteValue(dwdw); }
    CArchive& operator<<(int i) { return WriteValue(static_cast<LONG>(i)); }
    CArchive& operator<<(unsigned u) { return WriteValue(static_cast<DWORD>(u)); }
    CArchive& operator<<(short w) { return WriteValue(w); }
    CArchive& operator<<(char ch) { return WriteValue(ch); }
    CArchive& operator<<(wchar_t ch) { return WriteValue(ch); }
    CArchive& operator<<(float f) { return WriteValue(f); }
    CArchive& operator<<(double d) { return WriteValue(d); }
    CArchive& operator<<(bool b) { return WriteValue(static_cast<BYTE>(b ? 1 : 0)); }
    // Text literals go in as strings, not as a bool.
    CArchive& operator<<(const wchar_t* psz);
    CArchive& operator<<(const char* psz);

    CArchive& operator>>(BYTE& by) { return ReadValue(by); }
    CArchive& operator>>(WORD& w) { return ReadValue(w); }
    CArchive& operator>>(LONG& l) { return ReadValue(l); }
    CArchive& operator>>(DWORD& dw) { return ReadValue(dw); }
    CArchive& operator>>(LONGLONG& dwdw) { return ReadValue(dwdw); }
    CArchive& operator>>(ULONGLONG& dwdw) { return ReadValue(dwdw); }
    CArchive& operator>>(int& i) { return ReadValue(i); }
    CArchive& operator>>(unsigned& u) { return ReadValue(u); }
    CArchive& operator>>(short& w) { return ReadValue(w); }
    CArchive& operator>>(char& ch) { return ReadValue(ch); }
    CArchive& operator>>(wchar_t& ch) { return ReadValue(ch); }
    CArchive& operator>>(float& f) { return ReadValue(f); }
    CArchive& operator>>(double& d) { return ReadValue(d); }
    CArchive& operator>>(bool& b)
    {
        BYTE by;
        ReadValue(by);
        b = by != 0;
        return *this;
    }

    CDocument* m_pDocument;
    CString m_strFileName;  // named in the exceptions the archive raises

private:
    template <typename T> CArchive& WriteValue(T value)
    {
        CheckStoring();
        if (static_cast<size_t>(m_lpBufMax - m_lpBufCur) < sizeof(T))
            FlushBuffer();
        memcpy(m_lpBufCur, &value, sizeof(T));
        m_lpBufCur += sizeof(T);
        return *this;
    }
    template <typename T> CArchive& ReadValue(T& value)
    {
        CheckLoading();
        if (static_cast<size_t>(m_lpBufMax - m_lpBufCur) < sizeof(T))
            FillBuffer(sizeof(T));
        memcpy(&value, m_lpBufCur, sizeof(T));
        m_lpBufCur += sizeof(T);
        return *this;
    }

    void CheckStoring();
    void CheckLoading();
    [[noreturn]] void Fail(int nCause) const;
    void FlushBuffer();
    // Loading: makes at least nBytesNeeded bytes wait in the buffer (at most its size),
    // else raises endOfFile.
    void FillBuffer(UINT nBytesNeeded);
    ULONGLONG BytesLeft() const;

    // Loaded entries: index 0 is the null tag; classes and objects share the numbers.
    struct LoadEntry
    {
        CRuntimeClass* pClass;  // a class record, or the class of pObject
        CObject* pObject;       // the object, for object entries
        UINT nSchema;           // schema stored in the class record
        bool bClass;            // a class record (else an object or the null tag)
    };
    DWORD NextMapIndex();
    void WriteIndexTag(DWORD nIndex, DWORD dwClassFlag);
    CRuntimeClass* ReadNewClass(UINT* pnSchema);

    CFile* m_pFile;
    UINT m_nMode;
    UINT m_nObjectSchema;
    bool m_bUserBuf;
    std::vector<BYTE> m_ownBuffer;
    BYTE* m_lpBufStart;
    BYTE* m_lpBufMax;
    BYTE* m_lpBufCur;
    UINT m_nBufSize;

    std::unordered_map<const void*, DWORD> m_storeMap;  // class or object -> index
    std::vector<LoadEntry> m_loadArray;
    DWORD m_nMapCount;
};

// ---- Strings: the length prefix (BYTE < 0xFF; 0xFF + WORD < 0xFFFE; 0xFF 0xFFFF + DWORD),
// wide strings preceded by the Unicode marker 0xFF 0xFFFE. Both forms load into either
// string type (converted through the ANSI code page). -----------------------------------
CArchive& AFXAPI operator<<(CArchive& ar, const CStringW& str);
CArchive& AFXAPI operator<<(CArchive& ar, const CStringA& str);
CArchive& AFXAPI operator>>(CArchive& ar, CStringW& str);
CArchive& AFXAPI operator>>(CArchive& ar, CStringA& str);

// ---- Objects ---------------------------------------------------------------------------
inline CArchive& AFXAPI operator<<(CArchive& ar, const CObject* pOb)
{
    ar.WriteObject(pOb);
    return ar;
}
inline CArchive& AFXAPI operator>>(CArchive& ar, CObject*& pOb)
{
    pOb = ar.ReadObject(NULL);
    return ar;
}
inline CArchive& AFXAPI operator>>(CArchive& ar, const CObject*& pOb)
{
    pOb = ar.ReadObject(NULL);
    return ar;
}

// ---- Platform structures, as their raw bytes -----------------------------------------------
CArchive& AFXAPI operator<<(CArchive& ar, SIZE size);
CArchive& AFXAPI operator<<(CArchive& ar, POINT point);
CArchive& AFXAPI operator<<(CArchive& ar, const RECT& rect);
CArchive& AFXAPI operator>>(CArchive& ar, SIZE& size);
CArchive& AFXAPI operator>>(CArchive& ar, POINT& point);
CArchive& AFXAPI operator>>(CArchive& ar, RECT& rect);

#endif  // VORNA_PLATFORM_AFX_INCLUDE_AFXARCH_H
