// The backstage list of recent and pinned files or folders.
#include "QVTPRecentFilesListBox.h"

#include "QVTPGlobalData.h"
#include "QVTPRibbonBackstageView.h"
#include "QVTPWorkspace.h"

#include <afxadv.h>
#include <afxdlgs.h>
#include <afxdoc.h>
#include <afxres.h>
#include <shellapi.h>

#include <algorithm>

// Shows pinned paths, a separator and the application's recent files, and opens what is clicked.
// FillList builds the rows through AddPath, which stores title and folder in the row text;
// GetItemPath later rebuilds the path from that text. The item data tells a recent file, which
// runs a command, from a pinned one, which is opened by its path. Icons sit in an array parallel
// to the rows, so each change to the rows has to be matched there. Opening something closes the
// backstage view, which may destroy the list, so needed values are fetched first.
IMPLEMENT_DYNAMIC(CQVTPRecentFilesListBox, CQVTPListBox)

BEGIN_MESSAGE_MAP(CQVTPRecentFilesListBox, CQVTPListBox)
    ON_WM_MOUSEMOVE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace
{
// The first recent-file command; entry i sends this + i.
const UINT kFirstRecentCommand = 57616;

// Folder (up to and with the last separator, or the drive) and file of a path.
void SplitPath(const CString& strPath, CString& strFolder, CString& strFile)
{
    // The two parts joined give the path again, which GetItemPath relies on. Without a separator
    // nSep is -1: the folder is empty and the whole path is the file. "C:a.txt" splits after the
    // colon.
    int nSep = std::max(strPath.ReverseFind(_T('\\')), strPath.ReverseFind(_T('/')));
    if (nSep < 0 && strPath.GetLength() >= 2 && strPath[1] == _T(':'))
        nSep = 1;
    strFolder = strPath.Left(nSep + 1);
    strFile = strPath.Mid(nSep + 1);
}

// The last component of a folder; a trailing separator does not count.
CString FolderTitle(CString strFolder)
{
    // "C:\Docs\" gives "Docs", and "C:\" gives "C:".
    if (!strFolder.IsEmpty() && (strFolder.Right(1) == _T("\\") || strFolder.Right(1) == _T("/")))
        strFolder.Delete(strFolder.GetLength() - 1);
    const int nSep = std::max(strFolder.ReverseFind(_T('\\')), strFolder.ReverseFind(_T('/')));
    return strFolder.Mid(nSep + 1);
}
}

CQVTPRecentFilesListBox::CQVTPRecentFilesListBox() : m_bFoldersMode(FALSE)
{
    m_bBackstageMode = TRUE;
}

CQVTPRecentFilesListBox::~CQVTPRecentFilesListBox()
{
    DestroyIcons();
}

int CQVTPRecentFilesListBox::GetIconSize()
{
    const double scale = qvtpGlobalData.GetImageScaleFactor();
    // Adding 0.5 rounds to the nearest pixel: a scale of 1.25 gives 40.
    if (qvtpGlobalData.IsImageScalingOn && scale != 1.0)
        return (int)(32 * scale + 0.5);
    return 32;
}

int CQVTPRecentFilesListBox::CalcItemHeight()
{
    // Room for two lines of text with gaps, or for the icon with 4 pixels to spare: a text height
    // of 16 and an icon of 32 give max(40, 36) = 40.
    return std::max(GetTextHeight() * 5 / 2, GetIconSize() + 4);
}

// The list owns the icons that the shell handed out. Emptying the array lets this run again from
// FillList, OnDestroy and the destructor without freeing an icon twice.
void CQVTPRecentFilesListBox::DestroyIcons()
{
    for (int i = 0; i < m_arIcons.GetSize(); i++)
        if (m_arIcons[i] != NULL)
            ::DestroyIcon(m_arIcons[i]);
    m_arIcons.RemoveAll();
}

// Call it once for a row that does not come from AddPath, such as the separator, or later icons
// shift to the wrong rows.
void CQVTPRecentFilesListBox::AddIconSlot(HICON hIcon)
{
    m_arIcons.Add(hIcon);
}

HICON CQVTPRecentFilesListBox::GetItemIcon(int nIndex) const
{
    return nIndex >= 0 && nIndex < m_arIcons.GetSize() ? m_arIcons[nIndex] : NULL;
}

void CQVTPRecentFilesListBox::SetFoldersMode(BOOL bFolders)
{
    if (m_bFoldersMode == bFolders)
        return;
    m_bFoldersMode = bFolders;
    // Rows mean something else in each mode, so they are rebuilt. Before the window exists only
    // the mode is kept, and the first FillList uses it.
    if (GetSafeHwnd() != NULL)
        FillList();
}

void CQVTPRecentFilesListBox::FillList(LPCTSTR lpszSelect)
{
    if (GetSafeHwnd() == NULL)
        return;
    ResetContent();
    // Rows and icons go together, as both are addressed by the same index.
    DestroyIcons();
    SetItemHeight(0, CalcItemHeight());
    const CString strSelect = lpszSelect != NULL ? lpszSelect : _T("");

    // Selects the row whose path equals lpszSelect, if one was given. The result is -1 when
    // AddPath took no row.
    auto add = [&](LPCTSTR lpszPath, DWORD_PTR dwData, BOOL bPinned) {
        const int nIndex = AddPath(lpszPath, dwData, bPinned);
        if (nIndex >= 0 && !strSelect.IsEmpty() && GetItemPath(nIndex) == strSelect)
            SetCurSel(nIndex);
        return nIndex;
    };

    if (CQVTPWorkspace* pWorkspace = QVTPGetWorkspace())
    {
        const CStringArray& arPinned = pWorkspace->GetPinnedPaths(!m_bFoldersMode);
        BOOL bAdded = FALSE;
        // Item data 0 marks a pinned row, which has no recent-file command.
        for (int i = 0; i < arPinned.GetSize(); i++)
            bAdded |= add(arPinned[i], 0, TRUE) >= 0;
        if (bAdded)
        {
            AddSeparator();
            AddIconSlot(NULL);
        }
    }

    CWinApp* pApp = AfxGetApp();
    if (pApp != NULL && pApp->m_pRecentFileList != NULL)
    {
        CRecentFileList& list = *pApp->m_pRecentFileList;
        // The command follows the place in the recent list, not the row, so it stays right when
        // empty or repeated entries are skipped.
        for (int j = 0; j < list.GetSize(); j++)
            add(list[j], kFirstRecentCommand + j, FALSE);
    }

    const int nLast = GetCount() - 1;
    // If the recent list added nothing, the separator would end the list. It goes together with
    // its slot, which is NULL and needs no freeing.
    if (nLast >= 0 && IsSeparatorItem(nLast))
    {
        DeleteString(nLast);
        if (m_arIcons.GetSize() > nLast)
            m_arIcons.SetSize(nLast);
    }
}

// Returns the new row, or -1 for an empty path, a repeated row or a failed insert. In folders mode
// the part after the last separator is dropped, so several files of one folder make one row, and a
// folder path must end with a separator to stand for itself.
int CQVTPRecentFilesListBox::AddPath(LPCTSTR lpszPath, DWORD_PTR dwData, BOOL bPinned)
{
    const CString strPath = lpszPath != NULL ? lpszPath : _T("");
    if (strPath.IsEmpty() || GetSafeHwnd() == NULL)
        return -1;
    CString strFolder, strFile;
    SplitPath(strPath, strFolder, strFile);
    const CString strTitle = m_bFoldersMode ? FolderTitle(strFolder) : strFile;
    const CString strText = strTitle + _T("\n") + strFolder;
    // Pinned paths are added first, so a recent file that is also pinned shows only as pinned. The
    // comparison is case-sensitive.
    for (int i = 0; i < GetCount(); i++)
    {
        CString strRow;
        GetText(i, strRow);
        if (strRow == strText)
            return -1;
    }

    const int nIndex = AddString(strText);
    if (nIndex < 0)
        return -1;
    SetItemData(nIndex, dwData);
    if (bPinned)
        SetItemPinned(nIndex, TRUE);

    SHFILEINFO info = {};
    const CString strShellPath = m_bFoldersMode ? strFolder : strPath;
    HICON hIcon = NULL;
    // On failure the icon stays NULL, but the row still gets its slot.
    if (::SHGetFileInfo(strShellPath, 0, &info, sizeof(info), SHGFI_ICON | SHGFI_SHELLICONSIZE) != 0)
        hIcon = info.hIcon;
    // Fills up missing slots with NULL so that the insert lands exactly at the row's index.
    if (m_arIcons.GetSize() < nIndex)
        m_arIcons.SetSize(nIndex);
    m_arIcons.InsertAt(nIndex, hIcon);
    return nIndex;
}

// The row "a.txt", line break, "C:\Docs\" gives "C:\Docs\a.txt", or just the folder in folders
// mode. A row without a line break, or an index out of range, gives an empty string.
CString CQVTPRecentFilesListBox::GetItemPath(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetCount())
        return CString();
    CString strText;
    GetText(nIndex, strText);
    const int nBreak = strText.Find(_T('\n'));
    if (nBreak < 0)
        return CString();
    CString strPath = strText.Mid(nBreak + 1);
    if (!m_bFoldersMode)
        strPath += strText.Left(nBreak);
    return strPath;
}

// ---- drawing -------------------------------------------------------------------------------

void CQVTPRecentFilesListBox::OnDrawItem(CDC* pDC, CRect rect, int nIndex)
{
    if (IsSeparatorItem(nIndex))
    {
        CQVTPListBox::OnDrawItem(pDC, rect, nIndex);
        return;
    }
    const int nIcon = GetIconSize();
    // Centred in the row, but never starting above its top.
    CRect rectIcon(CPoint(rect.left + 3, std::max((int)rect.top, (int)rect.top + (rect.Height() - nIcon) / 2)),
                   CSize(nIcon, nIcon));
    if (HICON hIcon = GetItemIcon(nIndex))
        ::DrawIconEx(pDC->GetSafeHdc(), rectIcon.left, rectIcon.top, hIcon, nIcon, nIcon, 0, NULL, DI_NORMAL);

    CRect rectText = rect;
    rectText.left = rectIcon.right + 1;
    rectText.DeflateRect(10, 0);

    CString strText;
    GetText(nIndex, strText);
    // DT_NOPREFIX keeps an ampersand in a file name visible.
    const UINT nFormat = DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX;
    const int nBreak = strText.Find(_T('\n'));
    if (nBreak < 0)
    {
        pDC->DrawText(strText, rectText, nFormat | DT_VCENTER);
        return;
    }
    const CString strTitle = strText.Left(nBreak);
    const CString strFolder = strText.Mid(nBreak + 1);

    // The bold title and the plain folder line have different heights, so each is measured in its
    // own font.
    CFont* pOldFont = pDC->SelectObject(&qvtpGlobalData.FontBold);
    const int nTitle = pDC->GetTextExtent(_T("Wg")).cy;
    pDC->SelectObject(pOldFont);
    const int nFolder = pDC->GetTextExtent(_T("Wg")).cy;
    // The spare height is split in three: a row of 40 with lines of 16 and 15 leaves 3 pixels
    // above, between and below.
    const int nGap = std::max(0, (rect.Height() - nTitle - nFolder) / 3);

    CRect rectTitle(rectText.left, rect.top + nGap, rectText.right, rect.top + nGap + nTitle);
    pOldFont = pDC->SelectObject(&qvtpGlobalData.FontBold);
    pDC->DrawText(strTitle, rectTitle, nFormat);
    pDC->SelectObject(pOldFont);
    CRect rectFolder(rectText.left, rectTitle.bottom + nGap, rectText.right, rectTitle.bottom + nGap + nFolder);
    pDC->DrawText(strFolder, rectFolder, nFormat);
}

// ---- clicks --------------------------------------------------------------------------------

void CQVTPRecentFilesListBox::OnClickItem(int nIndex)
{
    const CString strPath = GetItemPath(nIndex);
    if (m_bFoldersMode)
    {
        BrowseFolder(strPath);
        return;
    }
    const DWORD_PTR dwData = GetItemData(nIndex);
    if (dwData != 0)
        RunRecentCommand((UINT)dwData);
    else
        OpenFile(strPath);
}

// Acts like a click on the selected row. The result is TRUE even with no selection or on a
// separator, where nothing is run.
BOOL CQVTPRecentFilesListBox::ActivateSelection()
{
    const int nSel = GetCurSel();
    if (nSel >= 0 && !IsSeparatorItem(nSel))
        OnClickItem(nSel);
    return TRUE;
}

void CQVTPRecentFilesListBox::OnClickPin(int nIndex)
{
    const BOOL bPinned = IsItemPinned(nIndex);
    CQVTPWorkspace* pWorkspace = QVTPGetWorkspace();
    if (pWorkspace == NULL)
    {
        // With no workspace to keep the pin, only the row's own mark changes, and the next
        // FillList drops it.
        SetItemPinned(nIndex, !bPinned, TRUE);
        return;
    }
    const CString strPath = GetItemPath(nIndex);
    pWorkspace->PinPath(strPath, !m_bFoldersMode, !bPinned);
    // Pinning moves the path to another group, so the list is rebuilt and the same path selected
    // again.
    FillList(strPath);
}

// The view is expected two levels up, as the parent of the page. SendMessage returns after the
// close is handled, when this list may be gone.
void CQVTPRecentFilesListBox::CloseBackstageView()
{
    CWnd* pParent = GetParent();
    CWnd* pView = pParent != NULL ? pParent->GetParent() : NULL;
    if (pView != NULL && pView->IsKindOf(RUNTIME_CLASS(CQVTPRibbonBackstageView)))
        pView->SendMessage(WM_CLOSE);
}

void CQVTPRecentFilesListBox::RunRecentCommand(UINT nID)
{
    // The frame is looked up through the list, so this comes before the close; the command is only
    // queued here.
    if (CFrameWnd* pFrame = QVTPTopFrameOf(this))
        pFrame->PostMessage(WM_COMMAND, nID);
    // The view may take this list with it: nothing of the list is used after.
    CloseBackstageView();
}

void CQVTPRecentFilesListBox::OpenFile(LPCTSTR lpszPath)
{
    // A copy of its own, so the path outlives the view.
    const CString strPath = lpszPath != NULL ? lpszPath : _T("");
    CloseBackstageView();
    if (CWinApp* pApp = AfxGetApp())
        pApp->OpenDocumentFile(strPath);
}

// Builds pairs such as "Text|*.txt|" from the document templates and ends with all files and the
// double bar CFileDialog expects. Templates without a name or extension are left out.
CString CQVTPRecentFilesListBox::BuildOpenFilter(CString& strDefaultExt)
{
    strDefaultExt.Empty();
    CString strFilter;
    CWinApp* pApp = AfxGetApp();
    if (pApp != NULL && pApp->m_pDocManager != NULL)
    {
        POSITION pos = pApp->GetFirstDocTemplatePosition();
        while (pos != NULL)
        {
            CDocTemplate* pTemplate = pApp->GetNextDocTemplate(pos);
            CString strName, strExt;
            if (pTemplate == NULL || !pTemplate->GetDocString(strName, CDocTemplate::filterName) ||
                !pTemplate->GetDocString(strExt, CDocTemplate::filterExt) || strName.IsEmpty() ||
                strExt.IsEmpty())
                continue;
            // The first pair sets the default extension, without its dot, and BrowseFolder
            // preselects that same pair.
            if (strFilter.IsEmpty())
                strDefaultExt = strExt.Left(1) == _T(".") ? strExt.Mid(1) : strExt;
            strFilter += strName + _T("|*") + strExt + _T("|");
        }
    }
    strFilter += AfxLoadLayerString(AFX_IDS_ALLFILTER) + _T("|*.*||");
    return strFilter;
}

void CQVTPRecentFilesListBox::BrowseFolder(LPCTSTR lpszFolder)
{
    const CString strFolder = lpszFolder != NULL ? lpszFolder : _T("");
    CWnd* pOwner = QVTPTopFrameOf(this);
    // The handle is kept rather than the pointer, so it can be tested with IsWindow after the
    // close.
    const HWND hOwner = pOwner != NULL ? pOwner->GetSafeHwnd() : NULL;
    CloseBackstageView();
    CWinApp* pApp = AfxGetApp();
    if (pApp == NULL)
        return;

    CString strDefaultExt;
    const CString strFilter = BuildOpenFilter(strDefaultExt);
    const CString strTitle = AfxLoadLayerString(AFX_IDS_OPENFILE);
    CFileDialog dlg(TRUE, strDefaultExt.IsEmpty() ? NULL : (LPCTSTR)strDefaultExt, NULL,
                    OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_EXPLORER, strFilter,
                    ::IsWindow(hOwner) ? CWnd::FromHandle(hOwner) : NULL);
    // The dialog structure holds only pointers, so both strings must live until DoModal returns.
    dlg.m_ofn.lpstrTitle = strTitle;
    dlg.m_ofn.lpstrInitialDir = strFolder;
    dlg.m_ofn.nFilterIndex = 1;
    if (dlg.DoModal() == IDOK)
        pApp->OpenDocumentFile(dlg.GetPathName());
}

// ---- mouse ---------------------------------------------------------------------------------

void CQVTPRecentFilesListBox::OnMouseMove(UINT nFlags, CPoint point)
{
    // While a row is pressed the hot row stays where the press began.
    if (m_nClickedItem < 0)
        CQVTPListBox::OnMouseMove(nFlags, point);
    else
        CListBox::OnMouseMove(nFlags, point);
}

// Frees the icons with the window; the destructor may then run on an empty array.
void CQVTPRecentFilesListBox::OnDestroy()
{
    CQVTPListBox::OnDestroy();
    DestroyIcons();
}
