// The description document frame: records, identifier, loader, writer and file writers.
#include "QVTPBaseInfo.h"
#include "QVTPTagManager.h"

#include <algorithm>
#include <cstring>
#include <memory>

LPCTSTR const CQVTPBaseInfo::s_szTag_Name = _T("NAME");
LPCTSTR const CQVTPBaseInfo::s_szTag_Value = _T("VALUE");
LPCTSTR const CQVTPBaseInfo::s_szTag_ID = _T("ID");
LPCTSTR const CQVTPBaseInfo::s_szTag_ElementName = _T("ELEMENT_NAME");
LPCTSTR const CQVTPBaseInfo::s_szTag_Header = _T("HEADER");
LPCTSTR const CQVTPBaseInfo::s_szTag_Version = _T("VERSION");
LPCTSTR const CQVTPBaseInfo::s_szDeclaration = _T("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>");

// ---- records --------------------------------------------------------------------------------

void CQVTPBaseInfo::XBase::Write(CString& strText)
{
    CQVTPTagManager::AppendElement(strText, s_szTag_ElementName, m_strElementName, NULL);
}

CQVTPBaseInfo::XBase* CQVTPBaseInfo::XBase::CreateFromBuffer(CString strText, XCreateProc pfnCreate)
{
    if (pfnCreate == NULL)
        return NULL;
    CString strName;
    CQVTPTagManager::PeekElement(strText, s_szTag_ElementName, strName);
    if (strName.IsEmpty())
        return NULL;
    XBase* pRecord = pfnCreate(strName);
    if (pRecord != NULL)
        pRecord->Read(std::move(strText));
    return pRecord;
}

BOOL CQVTPBaseInfo::XID::Read(CString strText)
{
    CQVTPTagManager tm(std::move(strText));
    const BOOL bName = tm.GetStringElement(s_szTag_Name, m_Name);
    const BOOL bValue = tm.GetUIntElement(s_szTag_Value, m_Value);
    return bValue || bName;
}

void CQVTPBaseInfo::XID::Write(CString& strText) const
{
    CQVTPTagManager::AppendElement(strText, s_szTag_Name, m_Name, NULL);
    CQVTPTagManager::AppendUIntElement(strText, s_szTag_Value, m_Value, 0);
}

// ---- loader ---------------------------------------------------------------------------------

CQVTPBaseInfoLoader::CQVTPBaseInfoLoader(CQVTPBaseInfo& info, LPCTSTR lpszResType, DWORD dwFlags)
    : m_Info(info), m_lpszResType(lpszResType), m_hInstance(NULL)
{
    m_Info.SetFlags(dwFlags);
}

BOOL CQVTPBaseInfoLoader::ReadFromResource(LPCTSTR lpszResID, LPCTSTR lpszResType, HINSTANCE hInstance)
{
    if (lpszResID == NULL)
        return FALSE;
    LPCTSTR lpszType = lpszResType != NULL ? lpszResType : m_lpszResType;
    if (lpszType == NULL)
        return FALSE;
    HINSTANCE hInst = hInstance != NULL ? hInstance : AfxGetResourceHandle();
    if (hInst == NULL)
        return FALSE;
    m_hInstance = hInst;

    HRSRC hRes = ::FindResource(hInst, lpszResID, lpszType);
    if (hRes == NULL)
        return FALSE;
    const DWORD cb = ::SizeofResource(hInst, hRes);
    if (cb == 0 || cb > (DWORD)MaxTextBytes)
        return FALSE;
    HGLOBAL hGlobal = ::LoadResource(hInst, hRes);
    LPCSTR pBytes = hGlobal != NULL ? (LPCSTR)::LockResource(hGlobal) : NULL;
    if (pBytes == NULL)
        return FALSE;
    return ReadFromBytes(pBytes, (int)cb);
}

BOOL CQVTPBaseInfoLoader::ReadFromResource(UINT uiResID, LPCTSTR lpszResType, HINSTANCE hInstance)
{
    return ReadFromResource(MAKEINTRESOURCE(LOWORD(uiResID)), lpszResType, hInstance);
}

namespace {
// The bytes of a file are decoded a piece of this size at a time.
enum { PieceBytes = 64 * 1024 };

// The length of the bytes' start that ends between two characters: up to and with their last
// ASCII byte (no UTF-8 sequence, whole or broken, runs on past one); 0 when they hold none.
int WholeCharactersLength(const char* p, int n)
{
    while (n > 0 && (unsigned char)p[n - 1] >= 0x80)
        n--;
    return n;
}

// Hands the first cbFile bytes of the file, from its start, to decode in pieces that each end
// between two characters. FALSE when decode fails or a piece has no place to end.
template <typename Decode> BOOL DecodeInPieces(CFile& file, ULONGLONG cbFile, char* pBuffer, Decode decode)
{
    file.SeekToBegin();
    ULONGLONG cbLeft = cbFile;
    int nHeld = 0;
    for (;;)
    {
        const UINT cbWanted = (UINT)std::min<ULONGLONG>(PieceBytes - nHeld, cbLeft);
        const UINT cbRead = cbWanted > 0 ? file.Read(pBuffer + nHeld, cbWanted) : 0;
        cbLeft -= cbRead;
        const int n = nHeld + (int)cbRead;
        const bool bEnd = cbRead == 0 || cbLeft == 0;
        const int nWhole = bEnd ? n : WholeCharactersLength(pBuffer, n);
        if (nWhole == 0 && !bEnd)
            return FALSE;
        if (nWhole > 0 && !decode(pBuffer, nWhole))
            return FALSE;
        if (bEnd)
            return TRUE;
        nHeld = n - nWhole;
        memmove(pBuffer, pBuffer + nWhole, nHeld);
    }
}
} // namespace

BOOL CQVTPBaseInfoLoader::ReadFromFile(LPCTSTR lpszFileName)
{
    if (lpszFileName == NULL)
        return FALSE;
    CString strText;
    {
        CFile file;
        CFileException ex;
        if (!file.Open(lpszFileName, CFile::modeRead | CFile::typeBinary, &ex))
            return FALSE;
        const ULONGLONG cb = file.GetLength();
        if (cb == 0 || cb > (ULONGLONG)MaxTextBytes)
            return FALSE;
        // The file is read twice through one small buffer, counting its characters and then
        // decoding them into the text: the file's bytes whole were a second block of megabytes,
        // and the fresh pages of one cost more than reading the file again. A read error
        // raises the file exception; the file closes on the way out.
        std::unique_ptr<char[]> piece(new char[PieceBytes]);
        int cch = 0;
        const BOOL bCounted = DecodeInPieces(file, cb, piece.get(), [&](const char* p, int n) {
            const int cchPiece = ::MultiByteToWideChar(CP_UTF8, 0, p, n, NULL, 0);
            cch += cchPiece;
            return cchPiece > 0;
        });
        int nDecoded = 0;
        if (bCounted && cch > 1)
        {
            LPWSTR pText = strText.GetBuffer(cch);
            DecodeInPieces(file, cb, piece.get(), [&](const char* p, int n) {
                const int cchPiece = ::MultiByteToWideChar(CP_UTF8, 0, p, n, pText + nDecoded, cch - nDecoded);
                nDecoded += cchPiece;
                return cchPiece > 0;
            });
            strText.ReleaseBuffer(nDecoded == cch ? -1 : 0); // up to a first zero, as the text is read
        }
        if (bCounted && cch <= 1)
            return FALSE; // no text
        if (!bCounted || nDecoded != cch)
        {
            // No place to cut the bytes into pieces (a buffer's length without an ASCII byte),
            // or the file changed between the reads: its bytes are read whole.
            strText.Empty();
            piece.reset();
            file.SeekToBegin();
            std::unique_ptr<char[]> bytes(new char[(size_t)cb]);
            const UINT cbRead = file.Read(bytes.get(), (UINT)cb);
            file.Close();
            // The bytes go before the document is read: the text is held once while it is.
            if (!TextFromBytes(bytes.get(), (int)cbRead, strText))
                return FALSE;
        }
    }
    return m_Info.Read(std::move(strText));
}

BOOL CQVTPBaseInfoLoader::ReadFromBuffer(LPCTSTR lpszBuffer)
{
    if (lpszBuffer == NULL)
        return FALSE;
    return m_Info.Read(CString(lpszBuffer));
}

BOOL CQVTPBaseInfoLoader::TextFromBytes(LPCSTR pBytes, int nLength, CString& strText)
{
    if (pBytes == NULL || nLength <= 0)
        return FALSE;
    // Converted straight into the string: the text is not held a second time.
    const int cch = ::MultiByteToWideChar(CP_UTF8, 0, pBytes, nLength, NULL, 0);
    if (cch <= 1)
        return FALSE;
    LPWSTR pText = strText.GetBuffer(cch);
    ::MultiByteToWideChar(CP_UTF8, 0, pBytes, nLength, pText, cch);
    strText.ReleaseBuffer(-1); // up to a first zero, as the text is read
    return TRUE;
}

BOOL CQVTPBaseInfoLoader::ReadFromBytes(LPCSTR pBytes, int nLength)
{
    CString strText;
    if (!TextFromBytes(pBytes, nLength, strText))
        return FALSE;
    return m_Info.Read(std::move(strText));
}

// ---- writer ---------------------------------------------------------------------------------

BOOL CQVTPBaseInfoWriter::CheckFiles(const CStringArray& files)
{
    for (INT_PTR i = 0; i < files.GetSize(); i++)
    {
        if (CFileWriter::IsReadOnlyFile(files[i]))
        {
            OnReadOnlyFile(files[i]);
            return FALSE;
        }
    }
    return TRUE;
}

BOOL CQVTPBaseInfoWriter::WriteText(const CString& strFile, const CStringArray& lines)
{
    CFileWriterText writer(lines);
    return writer.Save(strFile);
}

BOOL CQVTPBaseInfoWriter::WriteBinary(const CString& strFile, const BYTE* pData, UINT nSize)
{
    CFileWriterBinary writer(pData, nSize);
    return writer.Save(strFile);
}

namespace {
// The UTF-8 bytes of a text, converted piece by piece over the text itself: a description's
// text is megabytes, and mostly ASCII, whose bytes take half the room of the UTF-16 they come
// from, so the save's bytes need no fresh block of their own. Where the bytes would overtake
// the text still to be converted, the rest goes to a block of its own (in own). The text is
// used up either way. NULL when it does not convert.
const BYTE* ConvertToUTF8(CString& strText, std::unique_ptr<char[]>& own, int& cb)
{
    enum { PieceChars = 8192 };
    const int nLength = strText.GetLength();
    LPWSTR pText = strText.GetBuffer();
    BYTE* const pBytes = reinterpret_cast<BYTE*>(pText);
    std::unique_ptr<char[]> piece(new char[3 * PieceChars]);
    int nIn = 0, nOut = 0;
    while (nIn < nLength)
    {
        int n = std::min((int)PieceChars, nLength - nIn);
        // A surrogate pair stays in one piece: the halves apart would each be converted alone.
        if (n > 1 && nIn + n < nLength && IS_HIGH_SURROGATE(pText[nIn + n - 1]))
            n--;
        const int m = ::WideCharToMultiByte(CP_UTF8, 0, pText + nIn, n, piece.get(), 3 * PieceChars, NULL, NULL);
        if (m <= 0)
            return NULL;
        if ((long long)nOut + m > 2LL * (nIn + n))
        {
            const int nRest = nLength - nIn - n;
            const int mRest = nRest > 0 ? ::WideCharToMultiByte(CP_UTF8, 0, pText + nIn + n, nRest, NULL, 0, NULL, NULL) : 0;
            if (nRest > 0 && mRest <= 0)
                return NULL;
            own.reset(new char[(size_t)nOut + m + mRest]);
            memcpy(own.get(), pBytes, nOut);
            memcpy(own.get() + nOut, piece.get(), m);
            if (nRest > 0)
                ::WideCharToMultiByte(CP_UTF8, 0, pText + nIn + n, nRest, own.get() + nOut + m, mRest, NULL, NULL);
            cb = nOut + m + mRest;
            return reinterpret_cast<const BYTE*>(own.get());
        }
        memcpy(pBytes + nOut, piece.get(), m);
        nOut += m;
        nIn += n;
    }
    cb = nOut;
    return nOut > 0 ? pBytes : NULL;
}
} // namespace

BOOL CQVTPBaseInfoWriter::Save(const CString& strFile)
{
    if (strFile.IsEmpty())
        return FALSE;
    CString strText = CQVTPBaseInfo::s_szDeclaration;
    m_Info.Write(strText);

    std::unique_ptr<char[]> own;
    int cb = 0;
    const BYTE* pBytes = ConvertToUTF8(strText, own, cb);
    if (cb <= 0 || pBytes == NULL)
        return FALSE;
    return WriteBinary(strFile, pBytes, (UINT)cb);
}

// ---- file writers ---------------------------------------------------------------------------

BOOL CFileWriter::IsReadOnlyFile(const CString& strFileName)
{
    const DWORD dwAttr = ::GetFileAttributes(strFileName);
    return dwAttr != INVALID_FILE_ATTRIBUTES && (dwAttr & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
           (dwAttr & FILE_ATTRIBUTE_READONLY) != 0;
}

BOOL CFileWriter::Save(const CString& strFileName)
{
    if (strFileName.IsEmpty() || IsReadOnlyFile(strFileName))
        return FALSE;

    // The temporary file lies in the target's folder, so the final rename stays on one volume.
    CString strFolder = _T(".");
    const int nSlash = std::max(strFileName.ReverseFind(_T('\\')), strFileName.ReverseFind(_T('/')));
    if (nSlash == 0)
        strFolder = strFileName.Left(1);
    else if (nSlash > 0)
        strFolder = strFileName.Left(nSlash);
    TCHAR szTemp[MAX_PATH + 1] = {};
    if (::GetTempFileName(strFolder, _T("qvd"), 0, szTemp) == 0)
        return FALSE;

    BOOL bResult = FALSE;
    BOOL bWritten = FALSE;
    CStdioFile* pFile = new CStdioFile;
    if (!pFile->Open(szTemp, GetOpenFlags()))
    {
        delete pFile;
        ::DeleteFile(szTemp);
        return FALSE;
    }
    try
    {
        bResult = Write(*pFile);
        pFile->Close();
        bWritten = TRUE;
    }
    catch (CException* e)
    {
        e->Delete();
        pFile->Abort();
    }
    delete pFile;

    if (bWritten && bResult &&
        ::MoveFileEx(szTemp, strFileName, MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED))
        return TRUE;
    ::DeleteFile(szTemp);
    return FALSE;
}

BOOL CFileWriterText::Write(CStdioFile& file)
{
    for (INT_PTR i = 0; i < m_pLines->GetSize(); i++)
    {
        if (i > 0)
            file.WriteString(_T("\n"));
        file.WriteString(m_pLines->GetAt(i));
    }
    return TRUE;
}

BOOL CFileWriterBinary::Write(CStdioFile& file)
{
    if (m_pData != NULL && m_nSize != 0)
        file.Write(m_pData, m_nSize);
    return TRUE;
}
