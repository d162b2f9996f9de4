// The shell's memory allocator and the folder-browse dialog of the toolkit's edit
// control. One instance, made by the workspace when first needed.
#ifndef VORNA_TOOLKIT_QVTPSHELLMANAGER_H
#define VORNA_TOOLKIT_QVTPSHELLMANAGER_H

#include <afxwin.h>
#include <shlobj.h>

class CQVTPShellManager : public CObject
{
    DECLARE_DYNAMIC(CQVTPShellManager)
public:
    CQVTPShellManager();
    ~CQVTPShellManager() override;

    // Shows the folder-browse dialog with the initial folder selected. TRUE with the
    // folder's path (and its image index) when a file-system folder was picked.
    BOOL BrowseForFolder(CString& strFolder, CWnd* pWndParent = NULL, LPCTSTR lpszInitialFolder = NULL,
                         LPCTSTR lpszTitle = NULL, UINT ulFlags = BIF_RETURNONLYFSDIRS, int* piFolderImage = NULL);
    // Frees an item identifier list through the shell allocator; null is ignored.
    void FreeItemList(LPITEMIDLIST pidl);

    IMalloc* GetAllocator() const { return m_pMalloc; }
    LPCTSTR GetInitialFolder() const { return m_lpszInitialFolder; }

    // The callback of the browse dialog (selects the initial folder).
    static int CALLBACK BrowseCallbackProc(HWND hwnd, UINT uMsg, LPARAM lParam, LPARAM lpData);

protected:
    IMalloc* m_pMalloc;
    LPCTSTR m_lpszInitialFolder; // during BrowseForFolder only
};

// The instance while it exists, else null.
extern CQVTPShellManager* g_pQVTPShellManager;

#endif  // VORNA_TOOLKIT_QVTPSHELLMANAGER_H
