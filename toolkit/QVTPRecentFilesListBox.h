// The list of recent or pinned files (or their folders) on a backstage page: two text
// lines and a shell icon per row; a click opens the entry and closes the backstage view.
#ifndef VORNA_TOOLKIT_QVTPRECENTFILESLISTBOX_H
#define VORNA_TOOLKIT_QVTPRECENTFILESLISTBOX_H

#include "QVTPListBox.h"

class CQVTPRecentFilesListBox : public CQVTPListBox
{
    DECLARE_DYNAMIC(CQVTPRecentFilesListBox)
public:
    CQVTPRecentFilesListBox();
    ~CQVTPRecentFilesListBox() override;

    // Pinned paths of the workspace first, a separator, then the application's recent
    // files; the row whose path is lpszSelect becomes the selection.
    void FillList(LPCTSTR lpszSelect = NULL);

    // Folders mode lists the folders of the paths instead of the files.
    void SetFoldersMode(BOOL bFolders = TRUE);
    BOOL IsFoldersMode() const { return m_bFoldersMode; }

    // The row index, or -1 for an empty path or a row already listed with the same text.
    int AddPath(LPCTSTR lpszPath, DWORD_PTR dwData = 0, BOOL bPinned = FALSE);
    // The row's full path (the folder in folders mode); empty for a separator.
    CString GetItemPath(int nIndex) const;
    HICON GetItemIcon(int nIndex) const;
    // Icon side: 32, scaled.
    static int GetIconSize();

    void OnClickPin(int nIndex) override;
    void OnClickItem(int nIndex) override;
    BOOL ActivateSelection() override;
    void OnDrawItem(CDC* pDC, CRect rect, int nIndex) override;
    int CalcItemHeight() override;

    // Posts the recent-file command to the frame, then closes the backstage view.
    virtual void RunRecentCommand(UINT nID);
    // Closes the backstage view and lets the user open a file from the folder.
    virtual void BrowseFolder(LPCTSTR lpszFolder);
    // Closes the backstage view and opens the document.
    virtual void OpenFile(LPCTSTR lpszPath);

    // "name|pattern|…|All Files (*.*)|*.*||" of the application's document templates, and
    // the first template's extension without its dot.
    static CString BuildOpenFilter(CString& strDefaultExt);

protected:
    void AddIconSlot(HICON hIcon);
    void DestroyIcons();
    // WM_CLOSE to the backstage view holding the list, when it is one.
    void CloseBackstageView();

    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    CArray<HICON, HICON> m_arIcons; // one per row, NULL for none
    BOOL m_bFoldersMode;
};

#endif  // VORNA_TOOLKIT_QVTPRECENTFILESLISTBOX_H
