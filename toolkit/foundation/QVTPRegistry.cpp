// The settings store: typed registry values and archive blobs.
#include "QVTPRegistry.h"

#include "QVTPOwnedObjects.h"

#include <afxwin.h>

#include <vector>

// Reads and writes registry values under one current key, m_hKey. SetRoot puts it at a root, and
// Open and CreateKey move it to a key relative to where it stands, so the order of calls matters.
// Plain values are stored directly; objects, collections, points and rectangles are serialized
// through an archive in memory and kept as one binary value by WriteBlob, then read back by
// ReadBlob. Methods that can fail return FALSE, and many leave the system's error code in
// m_lResult.
IMPLEMENT_DYNCREATE(CQVTPRegistry, CObject)

namespace {

// Removes one trailing backslash, so that a path built by QVTPBuildRegistryPath, such as
// App\Bars\, becomes App\Bars. NULL becomes an empty path.
CString WithoutTrailingBackslash(LPCTSTR lpszPath)
{
    CString str = lpszPath != NULL ? lpszPath : _T("");
    if (!str.IsEmpty() && str[str.GetLength() - 1] == _T('\\'))
        str.Truncate(str.GetLength() - 1);
    return str;
}

const UINT kArchiveBuffer = 4096;

} // namespace

CQVTPRegistry::CQVTPRegistry(BOOL bAdmin, BOOL bReadOnly)
    : m_lResult(ERROR_SUCCESS), m_dwType(0), m_dwSize(0), m_hKey(NULL), m_bAdmin(FALSE),
      m_bReadOnly(FALSE)
{
    // SetRoot closes the current key first, so m_hKey must already be NULL here or a stray handle
    // would be closed.
    SetRoot(bAdmin, bReadOnly);
}

CQVTPRegistry::~CQVTPRegistry()
{
    Close();
}

void CQVTPRegistry::SetRoot(BOOL bAdmin, BOOL bReadOnly)
{
    Close();
    m_bAdmin = bAdmin;
    m_bReadOnly = bReadOnly;
    m_hKey = Root();
}

void CQVTPRegistry::ReplaceKey(HKEY hNewKey)
{
    // The root is never closed; keys the store opened itself are.
    if (m_hKey != NULL && m_hKey != HKEY_CURRENT_USER && m_hKey != HKEY_LOCAL_MACHINE)
        ::RegCloseKey(m_hKey);
    m_hKey = hNewKey;
}

// Leaves m_hKey NULL, after which reads and writes return FALSE until SetRoot is called.
void CQVTPRegistry::Close()
{
    ReplaceKey(NULL);
}

// Appends to names without clearing it. With three values the fourth step fails and the result is
// TRUE; a key without values gives FALSE. After a full run m_lResult holds ERROR_NO_MORE_ITEMS,
// not success.
BOOL CQVTPRegistry::GetValueNames(CStringArray& names)
{
    if (m_hKey == NULL)
        return FALSE;
    for (DWORD i = 0;; i++)
    {
        WCHAR szName[1024];
        // Reset on each pass, because the call overwrites it with the length of the name it
        // returned.
        DWORD cch = 1024;
        const LONG lResult = ::RegEnumValueW(m_hKey, i, szName, &cch, NULL, NULL, NULL, NULL);
        if (lResult != ERROR_SUCCESS)
        {
            m_lResult = lResult;
            return i > 0;
        }
        names.Add(szName);
    }
}

BOOL CQVTPRegistry::GetKeyNames(CStringArray& names)
{
    if (m_hKey == NULL)
        return FALSE;
    for (DWORD i = 0;; i++)
    {
        WCHAR szName[1024];
        DWORD cch = 1024;
        const LONG lResult = ::RegEnumKeyExW(m_hKey, i, szName, &cch, NULL, NULL, NULL, NULL);
        if (lResult != ERROR_SUCCESS)
        {
            m_lResult = lResult;
            // An empty key has no names; any other failure on the first step is a failure.
            return i > 0;
        }
        names.Add(szName);
    }
}

// Opens and closes a handle of its own, so the current key stays where it is. A key that exists
// but may not be opened counts as missing.
BOOL CQVTPRegistry::KeyExists(LPCTSTR lpszPath)
{
    if (m_hKey == NULL)
        return FALSE;
    HKEY hKey = NULL;
    m_lResult = ::RegOpenKeyExW(m_hKey, WithoutTrailingBackslash(lpszPath), 0, OpenAccess(), &hKey);
    if (m_lResult != ERROR_SUCCESS)
        return FALSE;
    ::RegCloseKey(hKey);
    return TRUE;
}

BOOL CQVTPRegistry::ValueExists(LPCTSTR lpszName)
{
    if (m_hKey == NULL)
        return FALSE;
    m_lResult = ::RegQueryValueExW(m_hKey, lpszName, NULL, &m_dwType, NULL, &m_dwSize);
    return m_lResult == ERROR_SUCCESS;
}

// Opens the key, or creates it with any missing parents, and makes it current. The path is
// relative: CreateKey of A and then of B ends in A\B. On failure the earlier key stays current.
BOOL CQVTPRegistry::CreateKey(LPCTSTR lpszPath)
{
    if (m_bReadOnly || m_hKey == NULL)
        return FALSE;
    HKEY hKey = NULL;
    m_lResult = ::RegCreateKeyExW(m_hKey, WithoutTrailingBackslash(lpszPath), 0, NULL,
                                  REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, NULL, &hKey, NULL);
    if (m_lResult != ERROR_SUCCESS)
        return FALSE;
    ReplaceKey(hKey);
    return TRUE;
}

BOOL CQVTPRegistry::Open(LPCTSTR lpszPath)
{
    if (m_hKey == NULL)
        return FALSE;
    // Recorded before the attempt, so it names the requested path even when opening fails.
    m_strPath = lpszPath != NULL ? lpszPath : _T("");
    HKEY hKey = NULL;
    m_lResult = ::RegOpenKeyExW(m_hKey, WithoutTrailingBackslash(lpszPath), 0, OpenAccess(), &hKey);
    if (m_lResult != ERROR_SUCCESS)
        return FALSE;
    ReplaceKey(hKey);
    return TRUE;
}

BOOL CQVTPRegistry::DeleteValue(LPCTSTR lpszName)
{
    if (m_bReadOnly || m_hKey == NULL)
        return FALSE;
    m_lResult = ::RegDeleteValueW(m_hKey, lpszName);
    return m_lResult == ERROR_SUCCESS;
}

// Deletes depth first, since RegDeleteKeyW refuses a key that still has subkeys. strPath is the
// full path from hRoot at every level. The first failure stops the work, and subkeys removed up to
// then stay removed.
BOOL CQVTPRegistry::DeleteTree(HKEY hRoot, const CString& strPath, BOOL bAdmin)
{
    HKEY hKey = NULL;
    m_lResult = ::RegOpenKeyExW(hRoot, strPath, 0, KEY_ALL_ACCESS, &hKey);
    if (m_lResult != ERROR_SUCCESS)
        return FALSE;
    // Takes subkey 0 each time and counts again, because deleting a subkey shifts the indexes of
    // the rest.
    for (;;)
    {
        DWORD nSubKeys = 0, cchLongest = 0;
        m_lResult = ::RegQueryInfoKeyW(hKey, NULL, NULL, NULL, &nSubKeys, &cchLongest, NULL, NULL,
                                       NULL, NULL, NULL, NULL);
        if (m_lResult != ERROR_SUCCESS)
        {
            ::RegCloseKey(hKey);
            return FALSE;
        }
        if (nSubKeys == 0)
            break;
        // The reported length leaves out the terminator: a longest name of 5 characters needs a
        // buffer of 6.
        std::vector<WCHAR> name(cchLongest + 1);
        DWORD cch = cchLongest + 1;
        m_lResult = ::RegEnumKeyExW(hKey, 0, name.data(), &cch, NULL, NULL, NULL, NULL);
        if (m_lResult != ERROR_SUCCESS || !DeleteTree(hRoot, strPath + _T("\\") + name.data(), bAdmin))
        {
            ::RegCloseKey(hKey);
            return FALSE;
        }
    }
    ::RegCloseKey(hKey);
    m_lResult = ::RegDeleteKeyW(hRoot, strPath);
    return m_lResult == ERROR_SUCCESS;
}

// The path starts at the root chosen by bAdmin, not at the current key.
BOOL CQVTPRegistry::DeleteKey(LPCTSTR lpszPath, BOOL bAdmin)
{
    if (m_bReadOnly)
        return FALSE;
    const CString strPath = lpszPath != NULL ? lpszPath : _T("");
    // An empty path would name the root itself.
    if (strPath.IsEmpty())
        return FALSE;
    return DeleteTree(Root(bAdmin), strPath, bAdmin);
}

// ---- typed writes ---------------------------------------------------------------------

BOOL CQVTPRegistry::WriteBinary(LPCTSTR lpszName, LPCVOID pData, UINT nBytes)
{
    if (m_bReadOnly || m_hKey == NULL)
        return FALSE;
    m_dwType = REG_BINARY;
    m_dwSize = nBytes;
    m_lResult = ::RegSetValueExW(m_hKey, lpszName, 0, REG_BINARY, (const BYTE*)pData, nBytes);
    return m_lResult == ERROR_SUCCESS;
}

BOOL CQVTPRegistry::WriteString(LPCTSTR lpszName, LPCTSTR lpszValue)
{
    if (m_bReadOnly || m_hKey == NULL)
        return FALSE;
    const CString str = lpszValue != NULL ? lpszValue : _T("");
    m_dwType = REG_SZ;
    // Counted in characters with the terminator, while the call below takes bytes: for abc that is
    // 4 and 8.
    m_dwSize = str.GetLength() + 1;
    m_lResult = ::RegSetValueExW(m_hKey, lpszName, 0, REG_SZ, (const BYTE*)str.GetString(),
                                 (str.GetLength() + 1) * sizeof(WCHAR));
    return m_lResult == ERROR_SUCCESS;
}

// Stored as eight binary bytes, which ReadQuad accepts because QueryFixed does not check the type.
// m_lResult, m_dwType and m_dwSize keep their earlier values here and in WriteDWord.
BOOL CQVTPRegistry::WriteQuad(LPCTSTR lpszName, ULONGLONG value)
{
    if (m_bReadOnly || m_hKey == NULL)
        return FALSE;
    return ::RegSetValueExW(m_hKey, lpszName, 0, REG_BINARY, (const BYTE*)&value, sizeof(value)) ==
           ERROR_SUCCESS;
}

BOOL CQVTPRegistry::WriteDWord(LPCTSTR lpszName, DWORD value)
{
    if (m_bReadOnly || m_hKey == NULL)
        return FALSE;
    return ::RegSetValueExW(m_hKey, lpszName, 0, REG_DWORD, (const BYTE*)&value, sizeof(value)) ==
           ERROR_SUCCESS;
}

BOOL CQVTPRegistry::WriteInt(LPCTSTR lpszName, int value)
{
    if (m_bReadOnly || m_hKey == NULL)
        return FALSE;
    m_dwType = REG_DWORD;
    m_dwSize = sizeof(value);
    m_lResult = ::RegSetValueExW(m_hKey, lpszName, 0, REG_DWORD, (const BYTE*)&value, sizeof(value));
    return m_lResult == ERROR_SUCCESS;
}

// Lets serialize write into a growing memory file and stores the result in one call, so an
// exception while serializing leaves the old value untouched.
template <class Fn>
BOOL CQVTPRegistry::WriteBlob(LPCTSTR lpszName, UINT nGrowBytes, Fn serialize)
{
    if (m_bReadOnly)
        return FALSE;
    BYTE* pBlob = NULL;
    UINT nBytes = 0;
    try
    {
        CMemFile file(nGrowBytes);
        {
            CArchive ar(&file, CArchive::store, kArchiveBuffer);
            serialize(ar);
            // Flushes the archive's buffer; the length read below would otherwise miss bytes still
            // held there.
            ar.Close();
        }
        nBytes = (UINT)file.GetLength();
        // Takes the buffer away from the file, which resets its length, so the length has to be
        // read first. CMemFile allocates with malloc, hence free below.
        pBlob = file.Detach();
    }
    catch (CException* e) // memory, archive or collection errors: nothing is written
    {
        e->Delete();
        return FALSE;
    }
    const BOOL bResult = WriteBinary(lpszName, pBlob, nBytes);
    free(pBlob);
    return bResult;
}

// Writes class information along with the object, so ReadObject can create it. WriteSerialized
// stores the contents alone, and reading them needs an existing object of the same kind.
BOOL CQVTPRegistry::WriteObject(LPCTSTR lpszName, CObject* pObj)
{
    return WriteBlob(lpszName, 1024, [pObj](CArchive& ar) { ar << pObj; });
}

BOOL CQVTPRegistry::WriteSerialized(LPCTSTR lpszName, CObject& obj)
{
    return WriteBlob(lpszName, 1024, [&obj](CArchive& ar) { obj.Serialize(ar); });
}

BOOL CQVTPRegistry::Write(LPCTSTR lpszName, CObList& list)
{
    return WriteSerialized(lpszName, list);
}

BOOL CQVTPRegistry::Write(LPCTSTR lpszName, CStringList& list)
{
    return WriteSerialized(lpszName, list);
}

BOOL CQVTPRegistry::Write(LPCTSTR lpszName, CStringArray& array)
{
    return WriteSerialized(lpszName, array);
}

BOOL CQVTPRegistry::Write(LPCTSTR lpszName, CByteArray& array)
{
    return WriteSerialized(lpszName, array);
}

BOOL CQVTPRegistry::Write(LPCTSTR lpszName, CDWordArray& array)
{
    return WriteSerialized(lpszName, array);
}

BOOL CQVTPRegistry::WritePoint(LPCTSTR lpszName, const CPoint& pt)
{
    // A double-word array of two: compact count 2, then x and y.
    return WriteBlob(lpszName, 32, [&pt](CArchive& ar) {
        ar.WriteCount(2);
        // Negative coordinates survive the cast: -5 is stored as 4294967291 and ReadPoint casts it
        // back.
        ar << (DWORD)pt.x << (DWORD)pt.y;
    });
}

BOOL CQVTPRegistry::WriteRect(LPCTSTR lpszName, const CRect& rect)
{
    return WriteBlob(lpszName, 1024, [&rect](CArchive& ar) {
        ar << (LONG)rect.left << (LONG)rect.top << (LONG)rect.right << (LONG)rect.bottom;
    });
}

BOOL CQVTPRegistry::WriteWordArray(LPCTSTR lpszName, const CWordArray& array)
{
    return WriteBlob(lpszName, 1024, [&array](CArchive& ar) {
        // The count is a 32-bit int, unlike the compact one CWordArray writes itself, so the value
        // must be read with ReadWordArray. Three words take 4 + 6 = 10 bytes.
        const int n = (int)array.GetSize();
        ar << n;
        for (int i = 0; i < n; i++)
            ar << (WORD)array[i];
    });
}

// ---- typed reads ------------------------------------------------------------------------

BOOL CQVTPRegistry::QueryFixed(LPCTSTR lpszName, void* pData, DWORD cbMax)
{
    if (m_hKey == NULL)
        return FALSE;
    // Zeroed because a shorter stored value is accepted: a 4-byte number read as a quad gets a
    // zero upper half. A value longer than cbMax fails with ERROR_MORE_DATA and leaves pData
    // untouched. cbMax must not exceed the 8 bytes here.
    BYTE buffer[8] = {};
    DWORD cb = cbMax;
    m_lResult = ::RegQueryValueExW(m_hKey, lpszName, NULL, &m_dwType, buffer, &cb);
    m_dwSize = cb;
    if (m_lResult != ERROR_SUCCESS)
        return FALSE;
    memcpy(pData, buffer, cbMax);
    return TRUE;
}

BOOL CQVTPRegistry::ReadInt(LPCTSTR lpszName, int& value)
{
    return QueryFixed(lpszName, &value, sizeof(value));
}

BOOL CQVTPRegistry::ReadInt(LPCTSTR lpszName, DWORD& value)
{
    return QueryFixed(lpszName, &value, sizeof(value));
}

BOOL CQVTPRegistry::ReadQuad(LPCTSTR lpszName, ULONGLONG& value)
{
    return QueryFixed(lpszName, &value, sizeof(value));
}

BOOL CQVTPRegistry::ReadString(LPCTSTR lpszName, CString& value)
{
    value.Empty();
    if (m_hKey == NULL)
        return FALSE;
    DWORD cb = 0;
    m_lResult = ::RegQueryValueExW(m_hKey, lpszName, NULL, &m_dwType, NULL, &cb);
    m_dwSize = cb;
    if (m_lResult != ERROR_SUCCESS)
        return FALSE;
    if (cb == 0)
        return TRUE;
    // Room for a terminator the stored data may lack.
    std::vector<BYTE> buffer(cb + sizeof(WCHAR), 0);
    DWORD cb2 = cb;
    m_lResult = ::RegQueryValueExW(m_hKey, lpszName, NULL, &m_dwType, buffer.data(), &cb2);
    if (m_lResult != ERROR_SUCCESS)
        return FALSE;
    const LPCWSTR p = (LPCWSTR)buffer.data();
    int cch = 0;
    // The value may have shrunk between the two queries. For abc stored with its terminator, 8
    // bytes give cchMax 4 and the loop stops at 3.
    const int cchMax = (int)(std::min(cb, cb2) / sizeof(WCHAR));
    while (cch < cchMax && p[cch] != 0)
        cch++;
    value = CString(p, cch);
    // From here the size is in characters without the terminator, no longer in bytes.
    m_dwSize = cch;
    return TRUE;
}

// Hands the caller a new[] buffer to release with delete[]. An existing but empty value gives TRUE
// with a NULL pointer and size 0, so the result alone does not prove there is data.
BOOL CQVTPRegistry::ReadBinary(LPCTSTR lpszName, LPBYTE* ppData, UINT* pBytes)
{
    *ppData = NULL;
    *pBytes = 0;
    if (m_hKey == NULL)
        return FALSE;
    DWORD cb = 0;
    m_lResult = ::RegQueryValueExW(m_hKey, lpszName, NULL, &m_dwType, NULL, &cb);
    m_dwType = REG_BINARY;
    m_dwSize = cb;
    if (m_lResult != ERROR_SUCCESS)
        return FALSE;
    if (cb == 0)
        return TRUE;
    LPBYTE pData = new BYTE[cb];
    DWORD cb2 = cb;
    m_lResult = ::RegQueryValueExW(m_hKey, lpszName, NULL, NULL, pData, &cb2);
    if (m_lResult != ERROR_SUCCESS)
    {
        delete[] pData;
        return FALSE;
    }
    *ppData = pData;
    *pBytes = cb2;
    m_dwSize = cb2;
    return TRUE;
}

template <class Fn>
BOOL CQVTPRegistry::ReadBlob(LPCTSTR lpszName, Fn deserialize)
{
    LPBYTE pData = NULL;
    UINT nBytes = 0;
    if (!ReadBinary(lpszName, &pData, &nBytes))
        return FALSE;
    BOOL bResult = FALSE;
    try
    {
        // The file only borrows pData, so the buffer must outlive file and archive; both are gone
        // when the try block ends.
        CMemFile file(pData, nBytes);
        CArchive ar(&file, CArchive::load, kArchiveBuffer);
        bResult = deserialize(ar);
    }
    catch (CException* e) // truncated or foreign data, or no memory
    {
        e->Delete();
        bResult = FALSE;
    }
    delete[] pData;
    return bResult;
}

BOOL CQVTPRegistry::ReadObject(LPCTSTR lpszName, CObject*& pObj, const CRuntimeClass* pExpectedClass)
{
    return ReadBlob(lpszName, [&](CArchive& ar) {
        // Throws when the stored class does not fit the expected one; ReadBlob turns that into
        // FALSE and pObj keeps its old value. On success the caller owns the object.
        pObj = ar.ReadObject(pExpectedClass);
        return TRUE;
    });
}

BOOL CQVTPRegistry::ReadSerialized(LPCTSTR lpszName, CObject& obj)
{
    return ReadBlob(lpszName, [&obj](CArchive& ar) {
        obj.Serialize(ar);
        return TRUE;
    });
}

BOOL CQVTPRegistry::ReadObList(LPCTSTR lpszName, CObList& list, const CRuntimeClass* pExpectedClass)
{
    // Read into a list of our own: a value that breaks off half-way leaves the caller's
    // list as it was, and the objects read up to there are deleted.
    CObList read;
    const BOOL bResult = ReadBlob(lpszName, [&](CArchive& ar) {
        // The list's own layout, read element by element so that only the expected
        // classes can be created, each object once.
        CQVTPOwnedObjectReader reader(ar);
        const DWORD_PTR n = ar.ReadCount();
        for (DWORD_PTR i = 0; i < n; i++)
            read.AddTail(reader.Read(pExpectedClass));
        return TRUE;
    });
    if (!bResult)
    {
        while (!read.IsEmpty())
            delete read.RemoveHead();
        return FALSE;
    }
    // The caller's list owns its objects, so the old ones are deleted before the new pointers move
    // in.
    while (!list.IsEmpty())
        delete list.RemoveHead();
    list.AddTail(&read);
    return TRUE;
}

BOOL CQVTPRegistry::ReadRect(LPCTSTR lpszName, CRect& rect)
{
    return ReadBlob(lpszName, [&rect](CArchive& ar) {
        LONG v[4];
        ar.CheckAvailable(4, sizeof(LONG));
        ar >> v[0] >> v[1] >> v[2] >> v[3];
        rect.SetRect(v[0], v[1], v[2], v[3]);
        return TRUE;
    });
}

BOOL CQVTPRegistry::ReadPoint(LPCTSTR lpszName, CPoint& pt)
{
    return ReadBlob(lpszName, [&pt](CArchive& ar) {
        if (ar.ReadCount() != 2)
            return FALSE;
        DWORD x, y;
        ar >> x >> y;
        pt = CPoint((int)x, (int)y);
        return TRUE;
    });
}

BOOL CQVTPRegistry::ReadWordArray(LPCTSTR lpszName, CWordArray& array)
{
    array.RemoveAll();
    return ReadBlob(lpszName, [&array](CArchive& ar) {
        int n = 0;
        ar >> n;
        // Tested before the cast to ULONGLONG, which would turn -1 into an enormous count.
        if (n < 0)
            return FALSE;
        ar.CheckAvailable((ULONGLONG)n, sizeof(WORD));
        array.SetSize(n);
        for (int i = 0; i < n; i++)
        {
            WORD w;
            ar >> w;
            array[i] = w;
        }
        return TRUE;
    });
}

BOOL CQVTPRegistry::ReadByteArray(LPCTSTR lpszName, CByteArray& array)
{
    // Cleared first so that a missing value leaves an empty array, not the old contents.
    array.RemoveAll();
    return ReadSerialized(lpszName, array);
}

BOOL CQVTPRegistry::ReadDWordArray(LPCTSTR lpszName, CDWordArray& array)
{
    array.RemoveAll();
    return ReadSerialized(lpszName, array);
}

BOOL CQVTPRegistry::ReadStringArray(LPCTSTR lpszName, CStringArray& array)
{
    array.RemoveAll();
    return ReadSerialized(lpszName, array);
}

BOOL CQVTPRegistry::ReadStringList(LPCTSTR lpszName, CStringList& list)
{
    // Needed because CStringList appends while loading; old strings would otherwise stay in front.
    list.RemoveAll();
    return ReadSerialized(lpszName, list);
}

// ---- holder and paths ----------------------------------------------------------------------

CQVTPRegistry& CQVTPRegistryHolder::Create(BOOL bAdmin, BOOL bReadOnly)
{
    // The first call fixes both flags; later calls return the same store and ignore their
    // arguments.
    if (m_pRegistry == NULL)
        m_pRegistry = new CQVTPRegistry(bAdmin, bReadOnly);
    return *m_pRegistry;
}

// A given base path is returned as it stands. Otherwise registry key Key, profile App and section
// Bars give SOFTWARE\Key\App\Bars\, and an empty registry key gives App\Bars\. A NULL key or
// profile name gives an empty path.
CString QVTPBuildRegistryPath(LPCTSTR lpszSection, LPCTSTR lpszBasePath, LPCTSTR lpszRegistryKey,
                              LPCTSTR lpszProfileName)
{
    if (lpszBasePath != NULL && *lpszBasePath != 0)
        return lpszBasePath;
    if (lpszRegistryKey == NULL || lpszProfileName == NULL)
        return CString();
    CString str;
    if (*lpszRegistryKey != 0)
        str.Format(_T("SOFTWARE\\%s\\"), lpszRegistryKey);
    str += lpszProfileName;
    str += _T("\\");
    str += lpszSection != NULL ? lpszSection : _T("");
    str += _T("\\");
    return str;
}

CString QVTPBuildRegistryPath(LPCTSTR lpszSection, LPCTSTR lpszBasePath)
{
    CWinApp* pApp = AfxGetApp();
    return QVTPBuildRegistryPath(lpszSection, lpszBasePath, pApp != NULL ? pApp->m_pszRegistryKey : NULL,
                                 pApp != NULL ? pApp->m_pszProfileName : NULL);
}
