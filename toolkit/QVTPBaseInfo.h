// The frame of the toolkit's XML description documents: an abstract document that reads
// and writes its tagged text, the nested record base, a name/number identifier, a loader
// (resource, file or text, always UTF-8) and a writer (declaration + UTF-8 bytes) with the
// small file writers under it.
#ifndef VORNA_TOOLKIT_QVTPBASEINFO_H
#define VORNA_TOOLKIT_QVTPBASEINFO_H

#include <afx.h>
#include <afxcoll.h>

class CQVTPBaseInfo
{
public:
    // Names of the description frame itself.
    static LPCTSTR const s_szTag_Name;         // "NAME"
    static LPCTSTR const s_szTag_Value;        // "VALUE"
    static LPCTSTR const s_szTag_ID;           // "ID"
    static LPCTSTR const s_szTag_ElementName;  // "ELEMENT_NAME"
    static LPCTSTR const s_szTag_Header;       // "HEADER"
    static LPCTSTR const s_szTag_Version;      // "VERSION"
    static LPCTSTR const s_szDeclaration;      // the XML declaration every saved file starts with

    // Base of every nested record: carries the record's type name.
    class XBase
    {
    public:
        explicit XBase(const CString& strElementName) : m_strElementName(strElementName) {}
        virtual ~XBase() {}
        virtual BOOL Read(CString strText) = 0;
        // Appends ELEMENT_NAME (nothing for an empty name); derived records call it first.
        virtual void Write(CString& strText);
        const CString& GetElementName() const { return m_strElementName; }

        typedef XBase* (*XCreateProc)(const CString& strName);
        // The record named by the text's ELEMENT_NAME, read from the whole text; NULL when
        // the name is missing, empty or unknown to the creator. The caller owns the record.
        static XBase* CreateFromBuffer(CString strText, XCreateProc pfnCreate);

    protected:
        const CString m_strElementName;
    };

    // An identifier by name or by number.
    class XID
    {
    public:
        XID() : m_Value(0) {}
        BOOL IsEmpty() const { return m_Name.IsEmpty() && m_Value == 0; }
        // TRUE when VALUE, else when NAME was present.
        BOOL Read(CString strText);
        void Write(CString& strText) const;

        CString m_Name;
        UINT m_Value;
    };

    CQVTPBaseInfo(DWORD dwVersion, DWORD dwFlags) : m_dwVersion(dwVersion), m_dwReserved(0), m_dwFlags(dwFlags) {}
    virtual BOOL Read(CString strText) = 0;
    // Appends the document's XML to the text.
    virtual void Write(CString& strText) = 0;
    virtual ~CQVTPBaseInfo() {}

    DWORD GetVersion() const { return m_dwVersion; }
    void SetVersion(DWORD dwVersion) { m_dwVersion = dwVersion; }
    DWORD GetFlags() const { return m_dwFlags; }
    void SetFlags(DWORD dwFlags) { m_dwFlags = dwFlags; }

protected:
    DWORD m_dwVersion;
    DWORD m_dwReserved;
    DWORD m_dwFlags;
};

// Fills a document from a resource, a file or a text. The bytes of a resource or file are
// always decoded as UTF-8 (a byte-order mark is harmless).
class CQVTPBaseInfoLoader
{
public:
    // The largest resource or file read (bytes); larger ones are refused.
    enum { MaxTextBytes = 64 * 1024 * 1024 };

    CQVTPBaseInfoLoader(CQVTPBaseInfo& info, LPCTSTR lpszResType, DWORD dwFlags);
    virtual ~CQVTPBaseInfoLoader() {}

    virtual BOOL ReadFromResource(LPCTSTR lpszResID, LPCTSTR lpszResType = NULL, HINSTANCE hInstance = NULL);
    // Only the low 16 bits of the id name the resource.
    virtual BOOL ReadFromResource(UINT uiResID, LPCTSTR lpszResType = NULL, HINSTANCE hInstance = NULL);
    // A file that opens but fails while being read raises the class library's file exception.
    virtual BOOL ReadFromFile(LPCTSTR lpszFileName);
    virtual BOOL ReadFromBuffer(LPCTSTR lpszBuffer);

    HINSTANCE GetInstance() const { return m_hInstance; }

protected:
    BOOL ReadFromBytes(LPCSTR pBytes, int nLength);
    // The text of UTF-8 bytes; FALSE when they hold none.
    static BOOL TextFromBytes(LPCSTR pBytes, int nLength, CString& strText);

    CQVTPBaseInfo& m_Info;
    LPCTSTR m_lpszResType;
    HINSTANCE m_hInstance;
};

// Writes a document to a file: the declaration, then the document's text, as UTF-8 bytes.
class CQVTPBaseInfoWriter
{
public:
    explicit CQVTPBaseInfoWriter(CQVTPBaseInfo& info) : m_Info(info) {}
    virtual ~CQVTPBaseInfoWriter() {}

    // FALSE (after OnReadOnlyFile) at the first existing read-only file.
    virtual BOOL CheckFiles(const CStringArray& files);
    virtual void OnReadOnlyFile(const CString& /*strFile*/) {}
    virtual BOOL WriteText(const CString& strFile, const CStringArray& lines);
    virtual BOOL WriteBinary(const CString& strFile, const BYTE* pData, UINT nSize);
    virtual BOOL Save(const CString& strFile);

protected:
    CQVTPBaseInfo& m_Info;
};

// Writes a file in one go. The content goes to a temporary file beside the target, which
// replaces the target only when everything was written, so a failure keeps the old file.
class CFileWriter
{
public:
    CFileWriter() {}
    virtual ~CFileWriter() {}
    virtual BOOL Write(CStdioFile& /*file*/) { return FALSE; }
    // FALSE for a read-only target, a file that cannot be created, a failed write.
    virtual BOOL Save(const CString& strFileName);
    virtual UINT GetOpenFlags() const
    {
        return CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive;
    }

    static BOOL IsReadOnlyFile(const CString& strFileName);
};

// Lines with one "\n" between them (text mode), none after the last.
class CFileWriterText : public CFileWriter
{
public:
    explicit CFileWriterText(const CStringArray& lines) : m_pLines(&lines) {}
    BOOL Write(CStdioFile& file) override;

protected:
    const CStringArray* m_pLines;
};

class CFileWriterBinary : public CFileWriter
{
public:
    CFileWriterBinary(const BYTE* pData, UINT nSize) : m_pData(pData), m_nSize(nSize) {}
    BOOL Write(CStdioFile& file) override;
    UINT GetOpenFlags() const override { return CFileWriter::GetOpenFlags() | CFile::typeBinary; }

protected:
    const BYTE* m_pData;
    UINT m_nSize;
};

#endif  // VORNA_TOOLKIT_QVTPBASEINFO_H
