// The settings store: typed values and archive blobs under one registry key.
#ifndef VORNA_TOOLKIT_QVTPREGISTRY_H
#define VORNA_TOOLKIT_QVTPREGISTRY_H

#include <afx.h>

class CQVTPRegistry : public CObject
{
    DECLARE_DYNCREATE(CQVTPRegistry)

public:
    CQVTPRegistry(BOOL bAdmin = FALSE, BOOL bReadOnly = FALSE);
    virtual ~CQVTPRegistry();

    virtual BOOL GetValueNames(CStringArray& names);
    virtual BOOL KeyExists(LPCTSTR lpszPath);
    virtual BOOL ValueExists(LPCTSTR lpszName);
    virtual BOOL CreateKey(LPCTSTR lpszPath);
    virtual BOOL Open(LPCTSTR lpszPath);
    virtual void Close();
    virtual BOOL DeleteValue(LPCTSTR lpszName);
    virtual BOOL DeleteKey(LPCTSTR lpszPath, BOOL bAdmin = FALSE);

    virtual BOOL WriteObject(LPCTSTR lpszName, CObject* pObj);
    virtual BOOL WriteSerialized(LPCTSTR lpszName, CObject& obj);
    virtual BOOL Write(LPCTSTR lpszName, CObList& list);
    virtual BOOL WriteBinary(LPCTSTR lpszName, LPCVOID pData, UINT nBytes);
    virtual BOOL WritePoint(LPCTSTR lpszName, const CPoint& pt);
    virtual BOOL WriteRect(LPCTSTR lpszName, const CRect& rect);
    virtual BOOL WriteWordArray(LPCTSTR lpszName, const CWordArray& array);
    virtual BOOL Write(LPCTSTR lpszName, CStringList& list);
    virtual BOOL Write(LPCTSTR lpszName, CStringArray& array);
    virtual BOOL Write(LPCTSTR lpszName, CByteArray& array);
    virtual BOOL Write(LPCTSTR lpszName, CDWordArray& array);
    virtual BOOL WriteString(LPCTSTR lpszName, LPCTSTR lpszValue);
    virtual BOOL WriteQuad(LPCTSTR lpszName, ULONGLONG value);
    virtual BOOL WriteDWord(LPCTSTR lpszName, DWORD value);
    virtual BOOL WriteInt(LPCTSTR lpszName, int value);

    // Blobs are outside input: objects are created only from classes derived from
    // pExpectedClass, and every count is checked against the bytes present.
    virtual BOOL ReadObject(LPCTSTR lpszName, CObject*& pObj,
                            const CRuntimeClass* pExpectedClass = RUNTIME_CLASS(CObject));
    virtual BOOL ReadSerialized(LPCTSTR lpszName, CObject& obj);
    virtual BOOL ReadObList(LPCTSTR lpszName, CObList& list,
                            const CRuntimeClass* pExpectedClass = RUNTIME_CLASS(CObject));
    virtual BOOL ReadBinary(LPCTSTR lpszName, LPBYTE* ppData, UINT* pBytes);
    virtual BOOL ReadRect(LPCTSTR lpszName, CRect& rect);
    virtual BOOL ReadPoint(LPCTSTR lpszName, CPoint& pt);
    virtual BOOL ReadByteArray(LPCTSTR lpszName, CByteArray& array);
    virtual BOOL ReadWordArray(LPCTSTR lpszName, CWordArray& array);
    virtual BOOL ReadDWordArray(LPCTSTR lpszName, CDWordArray& array);
    virtual BOOL ReadStringArray(LPCTSTR lpszName, CStringArray& array);
    virtual BOOL ReadStringList(LPCTSTR lpszName, CStringList& list);
    virtual BOOL ReadString(LPCTSTR lpszName, CString& value);
    virtual BOOL ReadQuad(LPCTSTR lpszName, ULONGLONG& value);
    virtual BOOL ReadInt(LPCTSTR lpszName, int& value);
    virtual BOOL ReadInt(LPCTSTR lpszName, DWORD& value);
    virtual BOOL GetKeyNames(CStringArray& names);

    void SetRoot(BOOL bAdmin, BOOL bReadOnly);
    HKEY GetCurrentKey() const { return m_hKey; }
    LONG GetLastResult() const { return m_lResult; }
    DWORD GetLastType() const { return m_dwType; }
    DWORD GetLastSize() const { return m_dwSize; }
    BOOL IsReadOnly() const { return m_bReadOnly; }
    const CString& GetPath() const { return m_strPath; }

protected:
    HKEY Root() const { return m_bAdmin ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER; }
    HKEY Root(BOOL bAdmin) const { return bAdmin ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER; }
    REGSAM OpenAccess() const { return m_bReadOnly ? (KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS | KEY_NOTIFY) : KEY_ALL_ACCESS; }
    void ReplaceKey(HKEY hNewKey);
    BOOL QueryFixed(LPCTSTR lpszName, void* pData, DWORD cbMax);
    BOOL DeleteTree(HKEY hRoot, const CString& strPath, BOOL bAdmin);

    template <class Fn> BOOL WriteBlob(LPCTSTR lpszName, UINT nGrowBytes, Fn serialize);
    template <class Fn> BOOL ReadBlob(LPCTSTR lpszName, Fn deserialize);

    LONG m_lResult;
    DWORD m_dwType;
    DWORD m_dwSize;
    HKEY m_hKey;
    BOOL m_bAdmin;
    CString m_strPath;
    BOOL m_bReadOnly;
};

// Creates a store on demand and deletes it at the end of the scope.
class CQVTPRegistryHolder
{
public:
    CQVTPRegistryHolder() : m_pRegistry(NULL) {}
    ~CQVTPRegistryHolder() { delete m_pRegistry; }
    CQVTPRegistry& Create(BOOL bAdmin, BOOL bReadOnly);

private:
    CQVTPRegistryHolder(const CQVTPRegistryHolder&) = delete;
    CQVTPRegistryHolder& operator=(const CQVTPRegistryHolder&) = delete;
    CQVTPRegistry* m_pRegistry;
};

// The key path of a component's section under the application's registry key.
CString QVTPBuildRegistryPath(LPCTSTR lpszSection, LPCTSTR lpszBasePath, LPCTSTR lpszRegistryKey,
                              LPCTSTR lpszProfileName);
CString QVTPBuildRegistryPath(LPCTSTR lpszSection, LPCTSTR lpszBasePath);

class CWnd;
// Save or restore the band layout of every toolkit rebar among the window's
// descendants, one key "QVTRebar-%ld" (control id) below the base path each.
// FALSE when a rebar's key cannot be made or opened; later rebars are then skipped.
BOOL QVTPSaveRebarStates(LPCTSTR lpszBasePath, CWnd* pWnd);
BOOL QVTPLoadRebarStates(LPCTSTR lpszBasePath, CWnd* pWnd);

#endif  // VORNA_TOOLKIT_QVTPREGISTRY_H
