// The menu hash: one temporary file per stored menu, each holding the toolbar archive of
// the bar that last showed the menu.
#include "QVTPMenuHash.h"

#include <afxarch.h>
#include <afxfile.h>

#include "QVTPToolBar.h"

CQVTPMenuHash qvtpMenuHash;

namespace
{
// Sets the archives' full-state flag for the duration of a store or restore.
struct HashBusy
{
    explicit HashBusy(BOOL& bFlag) : m_bFlag(bFlag)
    {
        m_bFlag = TRUE;
        CQVTPToolbarButton::MenuHashBusy = TRUE;
    }
    ~HashBusy()
    {
        m_bFlag = FALSE;
        CQVTPToolbarButton::MenuHashBusy = FALSE;
    }
    BOOL& m_bFlag;
};

// Runs the bar's archive over an open handle; FALSE when the class library raised.
BOOL SerializeBar(HANDLE hFile, CQVTPToolBar* pBar, BOOL bStoring, BOOL& bBusy)
{
    HashBusy busy(bBusy);
    try
    {
        CFile file(hFile); // does not close the handle
        CArchive ar(&file, bStoring ? CArchive::store : CArchive::load, 4096);
        pBar->Serialize(ar);
        ar.Close(); // flushes a store
        return TRUE;
    }
    catch (CException* e)
    {
        e->Delete();
        return FALSE;
    }
}
} // namespace

CQVTPMenuHash::CQVTPMenuHash() : m_bIsActive(FALSE)
{
    m_StoredMenues.InitHashTable(17);
}

CQVTPMenuHash::~CQVTPMenuHash() {}

BOOL CQVTPMenuHash::IsStored(HMENU hMenu) const
{
    HANDLE hFile = NULL;
    return m_StoredMenues.Lookup(hMenu, hFile);
}

BOOL CQVTPMenuHash::SaveMenuBar(HMENU hMenu, CQVTPToolBar* pBar)
{
    if (pBar == NULL || pBar->GetCount() == 0)
        return FALSE;

    WCHAR szTempPath[MAX_PATH] = L"";
    WCHAR szTempName[MAX_PATH] = L"";
    if (::GetTempPathW(MAX_PATH, szTempPath) == 0 || ::GetTempFileNameW(szTempPath, L"QVT", 0, szTempName) == 0)
        return FALSE;
    HANDLE hFile = ::CreateFileW(szTempName, GENERIC_READ | GENERIC_WRITE, 0, NULL, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, NULL);
    if (hFile == INVALID_HANDLE_VALUE)
    {
        // The empty file the name call made would stay behind.
        ::DeleteFileW(szTempName);
        return FALSE;
    }
    if (!SerializeBar(hFile, pBar, TRUE, m_bIsActive))
    {
        ::CloseHandle(hFile); // deletes the new file; the earlier list stays
        return FALSE;
    }
    // Only now does the old file go: a failed store must not lose the stored list.
    HANDLE hOld = NULL;
    if (m_StoredMenues.Lookup(hMenu, hOld))
        ::CloseHandle(hOld);
    m_StoredMenues.SetAt(hMenu, hFile);
    return TRUE;
}

BOOL CQVTPMenuHash::LoadMenuBar(HMENU hMenu, CQVTPToolBar* pBar)
{
    HANDLE hFile = NULL;
    if (pBar == NULL || !m_StoredMenues.Lookup(hMenu, hFile))
        return FALSE;
    if (::SetFilePointer(hFile, 0, NULL, FILE_BEGIN) == INVALID_SET_FILE_POINTER)
        return FALSE;
    return SerializeBar(hFile, pBar, FALSE, m_bIsActive);
}

BOOL CQVTPMenuHash::RemoveMenu(HMENU hMenu)
{
    HANDLE hFile = NULL;
    if (!m_StoredMenues.Lookup(hMenu, hFile))
        return FALSE;
    ::CloseHandle(hFile);
    m_StoredMenues.RemoveKey(hMenu);
    return TRUE;
}

void CQVTPMenuHash::CleanUp()
{
    for (POSITION pos = m_StoredMenues.GetStartPosition(); pos != NULL;)
    {
        HMENU hMenu = NULL;
        HANDLE hFile = NULL;
        m_StoredMenues.GetNextAssoc(pos, hMenu, hFile);
        ::CloseHandle(hFile);
    }
    m_StoredMenues.RemoveAll();
}
