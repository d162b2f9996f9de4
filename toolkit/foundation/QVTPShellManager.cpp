// The shell manager: the shell's allocator and the folder-browse dialog.
#include "QVTPShellManager.h"

// Frees shell item lists and asks the user for a folder. The constructor publishes the object in a
// global pointer and the destructor withdraws it. BrowseForFolder lends the initial folder to the
// dialog's callback through a member that is set only while the dialog runs.
IMPLEMENT_DYNAMIC(CQVTPShellManager, CObject)

CQVTPShellManager* g_pQVTPShellManager = NULL;

CQVTPShellManager::CQVTPShellManager() : m_pMalloc(NULL), m_lpszInitialFolder(NULL)
{
    if (FAILED(::SHGetMalloc(&m_pMalloc)))
        m_pMalloc = NULL;
    g_pQVTPShellManager = this;
}

CQVTPShellManager::~CQVTPShellManager()
{
    if (m_pMalloc != NULL)
    {
        m_pMalloc->Release();
        m_pMalloc = NULL;
    }
    // With two managers the later one holds the global, so destroying the earlier must not clear
    // it.
    if (g_pQVTPShellManager == this)
        g_pQVTPShellManager = NULL;
}

void CQVTPShellManager::FreeItemList(LPITEMIDLIST pidl)
{
    if (pidl == NULL)
        return;
    if (m_pMalloc != NULL)
        m_pMalloc->Free(pidl);
    else
        ::CoTaskMemFree(pidl);
}

int CALLBACK CQVTPShellManager::BrowseCallbackProc(HWND hwnd, UINT uMsg, LPARAM, LPARAM lpData)
{
    CQVTPShellManager* pThis = reinterpret_cast<CQVTPShellManager*>(lpData);
    // The selection can be set only once the dialog exists; TRUE marks the argument as a path, not
    // an item list.
    if (uMsg == BFFM_INITIALIZED && pThis != NULL && pThis->m_lpszInitialFolder != NULL &&
        pThis->m_lpszInitialFolder[0] != 0)
        ::SendMessage(hwnd, BFFM_SETSELECTION, TRUE, (LPARAM)pThis->m_lpszInitialFolder);
    return 0;
}

BOOL CQVTPShellManager::BrowseForFolder(CString& strFolder, CWnd* pWndParent, LPCTSTR lpszInitialFolder,
                                        LPCTSTR lpszTitle, UINT ulFlags, int* piFolderImage)
{
    TCHAR szDisplayName[MAX_PATH] = {0};
    BROWSEINFO bi;
    memset(&bi, 0, sizeof(bi));
    bi.hwndOwner = AfxHwndOf(pWndParent);
    bi.pidlRoot = NULL;
    bi.pszDisplayName = szDisplayName;
    bi.lpszTitle = lpszTitle != NULL ? lpszTitle : _T("");
    bi.ulFlags = ulFlags;
    bi.lpfn = &CQVTPShellManager::BrowseCallbackProc;
    bi.lParam = reinterpret_cast<LPARAM>(this);

    m_lpszInitialFolder = lpszInitialFolder;
    LPITEMIDLIST pidl = ::SHBrowseForFolder(&bi);
    m_lpszInitialFolder = NULL;
    if (pidl == NULL)
        return FALSE;

    TCHAR szPath[MAX_PATH] = {0};
    // Fails for a virtual folder without a file system path; strFolder and piFolderImage then stay
    // untouched, but the list is still freed.
    BOOL bResult = ::SHGetPathFromIDList(pidl, szPath);
    if (bResult)
    {
        strFolder = szPath;
        if (piFolderImage != NULL)
            *piFolderImage = bi.iImage;
    }
    FreeItemList(pidl);
    return bResult;
}
