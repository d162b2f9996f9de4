// The recent-file list of the File menu, kept in the application's profile.
#ifndef VORNA_PLATFORM_AFX_INCLUDE_AFXADV_H
#define VORNA_PLATFORM_AFX_INCLUDE_AFXADV_H

#include "afxwin.h"

// Longest display name of a recent file in a menu.
#define AFX_ABBREV_FILENAME_LEN 30
// More entries than this are never read from the profile or kept.
#define AFX_MRU_MAX 16

class CRecentFileList
{
public:
    // Command ids nStart + i; profile entries Format(lpszEntryFormat, i + 1) under
    // lpszSection; nSize entries at most (1 to AFX_MRU_MAX).
    CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize,
                    int nMaxDispLen = AFX_ABBREV_FILENAME_LEN);
    virtual ~CRecentFileList() = default;

    int GetSize() const { return m_nSize; }
    // The entry, an empty string where none (an invalid-argument exception out of range).
    CString& operator[](int nIndex);

    // The full path goes to the top; the same file already listed (any case) moves there.
    virtual void Add(LPCTSTR lpszPathName);
    virtual void Remove(int nIndex);
    // The entry's name for a menu: relative to lpszCurDir (its first nCurDir characters)
    // when it lies below it, else shortened to the display length. With bAtLeastName a
    // name too long for that keeps at least the file name. FALSE for an empty entry.
    virtual BOOL GetDisplayName(CString& strName, int nIndex, LPCTSTR lpszCurDir, int nCurDir,
                                BOOL bAtLeastName = TRUE) const;
    // Replaces the placeholder item (the command pCmdUI stands for) by "&1 name" … items;
    // with no entries the placeholder shows its original text, disabled.
    virtual void UpdateMenu(CCmdUI* pCmdUI);
    // Reads the profile: empty, over-long and repeated entries are left out.
    virtual void ReadList();
    virtual void WriteList();

    int m_nSize;
    CStringArray m_arrNames; // m_nSize entries, "" where none
    CString m_strSectionName;
    CString m_strEntryFormat;
    UINT m_nStart;
    int m_nMaxDisplayLength;
    CString m_strOriginal;
};

// Shortens a path to at most nMaxLength characters: the drive or share, "...", and as
// many trailing folders as fit. A file name longer than that alone: the name when
// bAtLeastName, else an empty string.
CString AFXAPI AfxAbbreviateName(LPCTSTR lpszCanon, int nMaxLength, BOOL bAtLeastName);

#endif  // VORNA_PLATFORM_AFX_INCLUDE_AFXADV_H
