// CRecentFileList: the File menu's recent files and their profile entries.
#include <afxadv.h>

#include <shlwapi.h>

namespace
{
// A profile entry longer than this is not a path the program could open.
const int kMaxPathLength = MAX_PATH - 1;

// Makes a path absolute against the current directory without checking that the file exists. On
// success the length excludes the terminator; a result of MAX_PATH or more means the buffer was
// too small, and the path is then used as given.
CString FullPathOf(LPCTSTR lpszPathName)
{
    TCHAR buffer[MAX_PATH];
    LPTSTR filePart = NULL;
    const DWORD length = ::GetFullPathName(lpszPathName, MAX_PATH, buffer, &filePart);
    if (length == 0 || length >= MAX_PATH)
        return CString(lpszPathName);
    return CString(buffer);
}

// Where the file name starts: after the last separator (or drive colon).
int FileNameStart(const CString& path)
{
    // For "C:\docs\a.txt" the last separator is at index 7, so the name starts at 8. A path
    // without a separator is all name and gives 0.
    for (int i = path.GetLength() - 1; i >= 0; i--)
    {
        const TCHAR ch = path[i];
        if (ch == _T('\\') || ch == _T('/') || ch == _T(':'))
            return i + 1;
    }
    return 0;
}

// Length of the root that stays in front of "...": "c:\" or "\\server\share\".
int RootLength(const CString& path)
{
    if (path.GetLength() >= 3 && path[1] == _T(':') && (path[2] == _T('\\') || path[2] == _T('/')))
        return 3;
    if (path.Left(2) == _T("\\\\"))
    {
        // Counts the separators after the leading two: in "\\srv\pub\a.txt" they are at 5 and 9,
        // so the root is 10 characters long. With fewer than two there is no root to keep, and the
        // result is 0.
        int separators = 0;
        for (int i = 2; i < path.GetLength(); i++)
            if (path[i] == _T('\\') && ++separators == 2)
                return i + 1;
    }
    return 0;
}

// '&' shows in a menu only when doubled.
CString MenuEscaped(const CString& text)
{
    // Works on a copy; the list itself keeps the real path.
    CString escaped(text);
    escaped.Replace(_T("&"), _T("&&"));
    return escaped;
}
}

// Shortens a path for display. With a limit of 18, "C:\one\two\three\a.txt" (22 characters) first
// becomes "C:\...\two\three\a.txt", still 22, and then "C:\...\three\a.txt", which has 18 and is
// returned.
CString AFXAPI AfxAbbreviateName(LPCTSTR lpszCanon, int nMaxLength, BOOL bAtLeastName)
{
    const CString path(lpszCanon);
    if (path.GetLength() <= nMaxLength)
        return path;
    const int nameStart = FileNameStart(path);
    const CString name = path.Mid(nameStart);
    // The file name is never cut. If it is too long by itself, bAtLeastName decides between the
    // whole name and an empty string.
    if (name.GetLength() > nMaxLength)
        return bAtLeastName ? name : CString();

    const int root = RootLength(path);
    const CString ellipsis = _T("...\\");
    // Drop leading folders after the root until the rest fits.
    int cut = root;
    while (cut < nameStart)
    {
        // When no further backslash lies before the name, as with forward slashes, cut jumps
        // straight to the name. It grows on every pass, so the loop ends.
        int next = path.Find(_T('\\'), cut);
        if (next < 0 || next >= nameStart)
            next = nameStart - 1;
        cut = next + 1;
        const CString candidate = path.Left(root) + ellipsis + path.Mid(cut);
        if (candidate.GetLength() <= nMaxLength)
            return candidate;
    }
    // Not even the root and "..." fit beside the name.
    return (ellipsis + name).GetLength() <= nMaxLength ? ellipsis + name : name;
}

// The size is held between 1 and AFX_MRU_MAX, so slot 0 exists even when 0 is asked for;
// UpdateMenu relies on that.
CRecentFileList::CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize,
                                 int nMaxDispLen)
    : m_nSize(nSize < 1 ? 1 : (nSize > AFX_MRU_MAX ? AFX_MRU_MAX : nSize)),
      m_strSectionName(lpszSection), m_strEntryFormat(lpszEntryFormat), m_nStart(nStart),
      m_nMaxDisplayLength(nMaxDispLen)
{
    // The array keeps this size for good. An empty string marks a free slot, and Add, Remove and
    // ReadList keep the used slots together at the front.
    m_arrNames.SetSize(m_nSize);
}

// Throws for an index outside the list; a valid but unused slot gives an empty string.
CString& CRecentFileList::operator[](int nIndex)
{
    if (nIndex < 0 || nIndex >= m_nSize)
        AfxThrowInvalidArgException();
    return m_arrNames[nIndex];
}

// Puts a path at the front. With A, B, C, D in the list, adding C gives C, A, B, D, while adding E
// drops the last one and gives E, A, B, C.
void CRecentFileList::Add(LPCTSTR lpszPathName)
{
    if (lpszPathName == NULL || *lpszPathName == 0)
        return;
    const CString path = FullPathOf(lpszPathName);
    // The slot to free: the same file further down, else the last.
    int found = m_nSize - 1;
    for (int i = 0; i < m_nSize; i++)
        if (m_arrNames[i].CompareNoCase(path) == 0)
        {
            found = i;
            break;
        }
    // Runs from the back, so each name is copied before its slot is overwritten.
    for (int i = found; i > 0; i--)
        m_arrNames[i] = m_arrNames[i - 1];
    m_arrNames[0] = path;
}

void CRecentFileList::Remove(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_nSize)
        return;
    for (int i = nIndex; i < m_nSize - 1; i++)
        m_arrNames[i] = m_arrNames[i + 1];
    // The last name has moved up, so its old slot must be cleared or it would appear twice.
    m_arrNames[m_nSize - 1].Empty();
}

// Gives the text to show for an entry, or FALSE for an unused slot or an empty result. In the
// folder "C:\docs" the file "C:\docs\a.txt" shows as "a.txt", but "C:\docs2\b.txt" keeps its
// folder, because the character after the matching part is no separator.
BOOL CRecentFileList::GetDisplayName(CString& strName, int nIndex, LPCTSTR lpszCurDir, int nCurDir,
                                     BOOL bAtLeastName) const
{
    strName.Empty();
    if (nIndex < 0 || nIndex >= m_nSize || m_arrNames[nIndex].IsEmpty())
        return FALSE;
    CString path = m_arrNames[nIndex];
    if (lpszCurDir != NULL && nCurDir > 0 && nCurDir < path.GetLength())
    {
        CString folder = CString(lpszCurDir).Left(nCurDir);
        // A drive root such as "C:\" becomes "C:", so that the separator check below works for it
        // as well.
        folder.TrimRight(_T("\\/"));
        // Below the folder: only what follows its separator.
        if (!folder.IsEmpty() && path.GetLength() > folder.GetLength() &&
            path.Left(folder.GetLength()).CompareNoCase(folder) == 0 &&
            (path[folder.GetLength()] == _T('\\') || path[folder.GetLength()] == _T('/')))
            path = path.Mid(folder.GetLength() + 1);
    }
    strName = AfxAbbreviateName(path, m_nMaxDisplayLength, bAtLeastName);
    return !strName.IsEmpty();
}

// Rebuilds the entries each time the menu is updated, at the position pCmdUI is at, and then
// corrects the caller's position and item count.
void CRecentFileList::UpdateMenu(CCmdUI* pCmdUI)
{
    if (pCmdUI == NULL)
        return;
    CMenu* pMenu = pCmdUI->m_pMenu;
    // The placeholder's text is read once, before the first fill deletes it, so that it can be
    // shown again when the list becomes empty.
    if (m_strOriginal.IsEmpty() && pMenu != NULL)
        pMenu->GetMenuString(pCmdUI->m_nID, m_strOriginal, MF_BYCOMMAND);

    if (m_arrNames[0].IsEmpty())
    {
        // No recent file: the placeholder alone, disabled. Entries of an earlier
        // fill (the list just lost its last file) go.
        if (pMenu != NULL)
            for (int i = 1; i < m_nSize; i++)
                if (pMenu->DeleteMenu(m_nStart + i, MF_BYCOMMAND) && pCmdUI->m_nIndexMax > 0)
                    pCmdUI->m_nIndexMax--;
        if (!m_strOriginal.IsEmpty())
            pCmdUI->SetText(m_strOriginal);
        pCmdUI->Enable(FALSE);
        return;
    }
    if (pMenu == NULL)
        return;

    // The entries replace the placeholder and any earlier fill, in place.
    int removed = 0;
    // DeleteMenu fails for IDs that are not in the menu, so removed counts only the items that
    // were really there.
    for (int i = 0; i < m_nSize; i++)
        if (pMenu->DeleteMenu(m_nStart + i, MF_BYCOMMAND))
            removed++;

    TCHAR curDir[MAX_PATH];
    const DWORD curDirLength = ::GetCurrentDirectory(MAX_PATH, curDir);
    // A length of 0 makes GetDisplayName leave out the comparison with the current directory.
    const int nCurDir = curDirLength > 0 && curDirLength < MAX_PATH ? (int)curDirLength : 0;

    int inserted = 0;
    for (int i = 0; i < m_nSize; i++)
    {
        CString name;
        if (!GetDisplayName(name, i, curDir, nCurDir))
            break;
        CString text;
        // The digit is the access key: entries 1 to 9 get their own number and the tenth gets 0.
        // The name's ampersands are doubled so that they do not become access keys too.
        text.Format(_T("&%d %s"), (i + 1) % 10, (LPCTSTR)MenuEscaped(name));
        pMenu->InsertMenu(pCmdUI->m_nIndex + inserted, MF_STRING | MF_BYPOSITION, m_nStart + i, text);
        inserted++;
    }
    // The caller's walk over the menu continues after the entries.
    pCmdUI->m_nIndex += inserted - 1;
    // On a first fill at index 5 of a menu with 9 items, three names replace one placeholder:
    // m_nIndex becomes 7, the last entry, and m_nIndexMax becomes 9 + 3 - 1 = 11.
    pCmdUI->m_nIndexMax += inserted - removed;
    pCmdUI->m_bEnableChanged = TRUE;
}

// Loads the list from the profile, where entries are numbered from 1. Without an application
// object the list is simply left empty.
void CRecentFileList::ReadList()
{
    CWinApp* pApp = AfxGetApp();
    for (int i = 0; i < m_nSize; i++)
        m_arrNames[i].Empty();
    if (pApp == NULL)
        return;
    // Counts the accepted paths, so empty, overlong and repeated entries leave no gap: A, an empty
    // entry, A again and B are stored as A, B.
    int kept = 0;
    for (int entry = 0; entry < m_nSize; entry++)
    {
        CString key;
        key.Format(m_strEntryFormat, entry + 1);
        CString path = pApp->GetProfileString(m_strSectionName, key);
        path.Trim();
        if (path.IsEmpty() || path.GetLength() > kMaxPathLength)
            continue;
        BOOL repeated = FALSE;
        for (int i = 0; i < kept && !repeated; i++)
            repeated = m_arrNames[i].CompareNoCase(path) == 0;
        if (!repeated)
            m_arrNames[kept++] = path;
    }
}

void CRecentFileList::WriteList()
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == NULL)
        return;
    for (int i = 0; i < m_nSize; i++)
    {
        CString key;
        key.Format(m_strEntryFormat, i + 1);
        // NULL deletes the profile entry, so a list that has become shorter leaves no old paths
        // behind.
        pApp->WriteProfileString(m_strSectionName, key, m_arrNames[i].IsEmpty() ? NULL : (LPCTSTR)m_arrNames[i]);
    }
}

// ---- The application's side ----------------------------------------------------------------

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU)
{
    delete m_pRecentFileList;
    // Cleared before the new list is made, so that an exception from new cannot leave a pointer to
    // the deleted one.
    m_pRecentFileList = NULL;
    if (nMaxMRU != 0)
    {
        // The limit is applied to the unsigned value, since a very large number would turn
        // negative in the conversion to int.
        m_pRecentFileList = new CRecentFileList(ID_FILE_MRU_FILE1, _T("Recent File List"), _T("File%d"),
                                                (int)(nMaxMRU > AFX_MRU_MAX ? AFX_MRU_MAX : nMaxMRU));
        m_pRecentFileList->ReadList();
    }
    m_nNumPreviewPages = GetProfileInt(_T("Settings"), _T("PreviewPages"), 0);
}

void CWinApp::SaveStdProfileSettings()
{
    if (m_pRecentFileList != NULL)
        m_pRecentFileList->WriteList();
    // Zero is not written; LoadStdProfileSettings also uses it as the default for a missing entry.
    if (m_nNumPreviewPages != 0)
        WriteProfileInt(_T("Settings"), _T("PreviewPages"), (int)m_nNumPreviewPages);
}

void CWinApp::AddToRecentFileList(LPCTSTR lpszPathName)
{
    if (m_pRecentFileList != NULL)
        m_pRecentFileList->Add(lpszPathName);
}


void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI)
{
    if (m_pRecentFileList == NULL)
        pCmdUI->Enable(FALSE);
    else
        m_pRecentFileList->UpdateMenu(pCmdUI);
}

BOOL CWinApp::OnOpenRecentFile(UINT nID)
{
    if (m_pRecentFileList == NULL || nID < ID_FILE_MRU_FILE1)
        return FALSE;
    const int nIndex = (int)(nID - ID_FILE_MRU_FILE1);
    // The size is tested first because the index operator throws when out of range.
    if (nIndex >= m_pRecentFileList->GetSize() || (*m_pRecentFileList)[nIndex].IsEmpty())
        return FALSE;
    // A copy, because opening a document may reorder the list and change the slot.
    const CString path = (*m_pRecentFileList)[nIndex];
    if (OpenDocumentFile(path) == NULL)
        m_pRecentFileList->Remove(nIndex);
    // The command counts as handled even when the file could not be opened; its entry is then gone
    // from the list.
    return TRUE;
}
