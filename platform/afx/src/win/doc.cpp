// CDocument: contents, path and title, views, reading and writing, closing.
#include <afxdoc.h>
#include <afxfile.h>

#include <algorithm>
#include <exception>
#include <memory>

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
    ON_COMMAND(ID_FILE_CLOSE, &CDocument::OnFileClose)
    ON_COMMAND(ID_FILE_SAVE, &CDocument::OnFileSave)
    ON_COMMAND(ID_FILE_SAVE_AS, &CDocument::OnFileSaveAs)
END_MESSAGE_MAP()

CDocument::CDocument() = default;

CDocument::~CDocument()
{
    // Views outlive a document only when it is deleted behind their back: unhook them.
    POSITION pos = GetFirstViewPosition();
    while (pos != NULL)
        GetNextView(pos)->m_pDocument = NULL;
    m_viewList.RemoveAll();
    if (m_pDocTemplate != NULL)
        m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(LPCTSTR lpszTitle)
{
    m_strTitle = lpszTitle;
    POSITION pos = GetFirstViewPosition();
    while (pos != NULL)
    {
        CFrameWnd* pFrame = GetNextView(pos)->GetParentFrame();
        if (pFrame != NULL)
            pFrame->OnUpdateFrameTitle(TRUE);
    }
}

void CDocument::SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU)
{
    TCHAR full[MAX_PATH];
    const DWORD length = ::GetFullPathName(lpszPathName, MAX_PATH, full, NULL);
    m_strPathName = length > 0 && length < MAX_PATH ? CString(full) : CString(lpszPathName);
    const int nameStart = m_strPathName.ReverseFind(_T('\\')) + 1;
    SetTitle(m_strPathName.Mid(nameStart));
    if (bAddToMRU && AfxGetApp() != NULL)
        AfxGetApp()->AddToRecentFileList(m_strPathName);
}

void CDocument::AddView(CView* pView)
{
    if (pView == NULL || pView->m_pDocument == this)
        return;
    m_viewList.AddTail(pView);
    pView->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* pView)
{
    if (pView == NULL || pView->m_pDocument != this)
        return;
    POSITION pos = m_viewList.Find(pView);
    if (pos != NULL)
        m_viewList.RemoveAt(pos);
    pView->m_pDocument = NULL;
    OnChangedViewList();
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint)
{
    POSITION pos = GetFirstViewPosition();
    while (pos != NULL)
    {
        CView* pView = GetNextView(pos);
        if (pView != pSender)
            pView->OnUpdate(pSender, lHint, pHint);
    }
}

void CDocument::UpdateFrameCounts()
{
    // The frames showing this document, in the order of their first view.
    CPtrList frames;
    POSITION pos = GetFirstViewPosition();
    while (pos != NULL)
    {
        CFrameWnd* pFrame = GetNextView(pos)->GetParentFrame();
        if (pFrame != NULL && frames.Find(pFrame) == NULL)
            frames.AddTail(pFrame);
    }
    // One window has no number; several are ":1", ":2"… in that order.
    const int nFrames = (int)frames.GetCount();
    int nWindow = 1;
    for (pos = frames.GetHeadPosition(); pos != NULL;)
    {
        CFrameWnd* pFrame = static_cast<CFrameWnd*>(frames.GetNext(pos));
        pFrame->m_nWindow = nFrames > 1 ? nWindow++ : 0;
    }
}

void CDocument::OnChangedViewList()
{
    if (m_viewList.IsEmpty() && m_bAutoDelete)
    {
        OnCloseDocument();
        return;
    }
    UpdateFrameCounts();
    // Frames show the document's title (and the view number of several windows).
    POSITION pos = GetFirstViewPosition();
    while (pos != NULL)
    {
        CFrameWnd* pFrame = GetNextView(pos)->GetParentFrame();
        if (pFrame != NULL)
            pFrame->OnUpdateFrameTitle(TRUE);
    }
}

void CDocument::DeleteContents() {}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

CFile* CDocument::GetFile(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    std::unique_ptr<CFile> pFile(new CFile);
    if (!pFile->Open(lpszFileName, nOpenFlags, pError))
        return NULL;
    return pFile.release();
}

void CDocument::ReleaseFile(CFile* pFile, BOOL bAbort)
{
    if (pFile == NULL)
        return;
    if (bAbort)
        pFile->Abort();
    else
        pFile->Close();
    delete pFile;
}

void CDocument::ReportSaveLoadException(LPCTSTR lpszPathName, CException* e, BOOL bSaving, UINT nIDPDefault)
{
    UINT nIDP = nIDPDefault;
    if (!bSaving && e != NULL && e->IsKindOf(RUNTIME_CLASS(CArchiveException)))
        nIDP = AFX_IDP_FAILED_INVALID_FORMAT;
    CString prompt;
    AfxFormatString1(prompt, nIDP, lpszPathName != NULL ? lpszPathName : (LPCTSTR)m_strTitle);
    // The system's reason, where a file operation failed.
    CFileException* pFileError = e != NULL ? DYNAMIC_DOWNCAST(CFileException, e) : NULL;
    if (pFileError != NULL && pFileError->m_lOsError > 0)
    {
        LPTSTR pszReason = NULL;
        if (::FormatMessage(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                            NULL, (DWORD)pFileError->m_lOsError, 0, (LPTSTR)&pszReason, 0, NULL) != 0)
        {
            CString reason(pszReason);
            reason.TrimRight();
            prompt += _T("\n") + reason;
            ::LocalFree(pszReason);
        }
    }
    AfxMessageBox(prompt, MB_ICONEXCLAMATION);
}

namespace
{
// The document's contents in the archive form of its own Serialize, kept in memory so a
// failed read can put them back: stored into the file, or loaded again from its start.
// False when the document cannot write or read itself.
bool SerializeContents(CDocument* pDoc, CMemFile& file, UINT nMode)
{
    try
    {
        if (nMode == CArchive::load)
            file.SeekToBegin();
        CArchive ar(&file, nMode | CArchive::bNoFlushOnDelete);
        ar.m_pDocument = pDoc;
        pDoc->Serialize(ar);
        ar.Close();
        return true;
    }
    catch (CException* e)
    {
        e->Delete();
        return false;
    }
}
}

BOOL CDocument::OnOpenDocument(LPCTSTR lpszPathName)
{
    CFileException error;
    CFile* pFile = GetFile(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &error);
    if (pFile == NULL)
    {
        // Nothing read: the contents stay as they were.
        ReportSaveLoadException(lpszPathName, &error, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
        return FALSE;
    }
    // A file that cannot be read must not cost the document what it held.
    CMemFile previous;
    const bool bKept = SerializeContents(this, previous, CArchive::store);
    const BOOL bWasModified = IsModified();
    DeleteContents();
    SetModifiedFlag(TRUE); // half-read contents are never taken for the file
    try
    {
        CArchive loadArchive(pFile, CArchive::load | CArchive::bNoFlushOnDelete);
        loadArchive.m_pDocument = this;
        Serialize(loadArchive);
        loadArchive.Close();
        ReleaseFile(pFile, FALSE);
    }
    catch (CException* e)
    {
        ReleaseFile(pFile, TRUE);
        DeleteContents();
        // Back as it was; a document that could not be kept stays empty and modified.
        if (bKept && SerializeContents(this, previous, CArchive::load))
            SetModifiedFlag(bWasModified);
        else
            DeleteContents();
        ReportSaveLoadException(lpszPathName, e, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
        e->Delete();
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

namespace
{
// The folder part of a path ("." for a bare name), where the temporary copy is written.
CString FolderOf(const CString& strPath)
{
    const int nSlash = std::max(strPath.ReverseFind(_T('\\')), strPath.ReverseFind(_T('/')));
    if (nSlash < 0)
        return _T(".");
    return nSlash == 2 && strPath[1] == _T(':') ? strPath.Left(3) : strPath.Left(nSlash);
}
}

BOOL CDocument::OnSaveDocument(LPCTSTR lpszPathName)
{
    // The document goes to a temporary file beside the target, which replaces the target
    // only when the whole document was written: a failure leaves the old file as it was.
    const CString strTarget(lpszPathName);
    TCHAR szTemp[MAX_PATH] = {};
    if (::GetTempFileName(FolderOf(strTarget), _T("vsv"), 0, szTemp) == 0)
    {
        CFileException error(CFileException::OsErrorToException((LONG)::GetLastError()), (LONG)::GetLastError(),
                             lpszPathName);
        ReportSaveLoadException(lpszPathName, &error, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
        return FALSE;
    }
    CFileException error;
    CFile* pFile = GetFile(szTemp, CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive, &error);
    if (pFile == NULL)
    {
        ::DeleteFile(szTemp);
        error.m_strFileName = lpszPathName;
        ReportSaveLoadException(lpszPathName, &error, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
        return FALSE;
    }
    try
    {
        CArchive saveArchive(pFile, CArchive::store | CArchive::bNoFlushOnDelete);
        saveArchive.m_pDocument = this;
        Serialize(saveArchive);
        saveArchive.Close();
        ReleaseFile(pFile, FALSE);
    }
    catch (CException* e)
    {
        ReleaseFile(pFile, TRUE);
        ::DeleteFile(szTemp);
        ReportSaveLoadException(lpszPathName, e, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
        e->Delete();
        return FALSE;
    }
    if (!::MoveFileEx(szTemp, strTarget, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    {
        const LONG lOsError = (LONG)::GetLastError();
        ::DeleteFile(szTemp);
        CFileException replaceError(CFileException::OsErrorToException(lOsError), lOsError, lpszPathName);
        ReportSaveLoadException(lpszPathName, &replaceError, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnCloseDocument()
{
    // Closing the frames removes the views; the document must not go with the first.
    const BOOL bAutoDelete = m_bAutoDelete;
    m_bAutoDelete = FALSE;
    while (!m_viewList.IsEmpty())
    {
        CView* pView = (CView*)m_viewList.GetHead();
        CFrameWnd* pFrame = pView->GetParentFrame();
        if (pFrame != NULL)
        {
            PreCloseFrame(pFrame);
            pFrame->DestroyWindow();
        }
        // A view outside a frame, or one the frame did not take along.
        if (!m_viewList.IsEmpty() && m_viewList.GetHead() == pView)
            RemoveView(pView);
    }
    m_bAutoDelete = bAutoDelete;
    DeleteContents();
    if (m_bAutoDelete)
        delete this;
}

BOOL CDocument::CanCloseFrame(CFrameWnd* pFrameArg)
{
    // Another frame still shows the document: closing this one loses nothing.
    POSITION pos = GetFirstViewPosition();
    while (pos != NULL)
    {
        CFrameWnd* pFrame = GetNextView(pos)->GetParentFrame();
        if (pFrame != NULL && pFrame != pFrameArg)
            return TRUE;
    }
    return SaveModified();
}

BOOL CDocument::SaveModified()
{
    if (!IsModified())
        return TRUE;
    CString name = m_strPathName.IsEmpty() ? m_strTitle : m_strPathName;
    if (name.IsEmpty())
        name = AfxLoadLayerString(AFX_IDS_UNTITLED);
    CString prompt;
    AfxFormatString1(prompt, AFX_IDP_ASK_TO_SAVE, name);
    switch (AfxMessageBox(prompt, MB_YESNOCANCEL, AFX_IDP_ASK_TO_SAVE))
    {
    case IDCANCEL:
        return FALSE;
    case IDYES:
        return DoFileSave();
    case IDNO:
        return TRUE;
    default:
        return FALSE;
    }
}

void CDocument::PreCloseFrame(CFrameWnd*) {}

BOOL CDocument::DoSave(LPCTSTR lpszPathName, BOOL bReplace)
{
    CString newName = lpszPathName != NULL ? CString(lpszPathName) : CString();
    if (newName.IsEmpty())
    {
        newName = m_strPathName.IsEmpty() ? m_strTitle : m_strPathName;
        CWinApp* pApp = AfxGetApp();
        CDocManager* pManager = pApp != NULL ? pApp->m_pDocManager : NULL;
        if (pManager == NULL ||
            !pManager->DoPromptFileName(newName, AFX_IDS_SAVEFILE, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, FALSE,
                                        m_pDocTemplate))
            return FALSE;
    }
    if (!OnSaveDocument(newName))
        return FALSE;
    if (bReplace)
        SetPathName(newName);
    return TRUE;
}

BOOL CDocument::DoFileSave()
{
    // A read-only or vanished file is saved under a new name.
    const DWORD attributes = m_strPathName.IsEmpty() ? INVALID_FILE_ATTRIBUTES : ::GetFileAttributes(m_strPathName);
    if (m_strPathName.IsEmpty() || (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)))
        return DoSave(NULL);
    return DoSave(m_strPathName);
}

void CDocument::OnFileClose()
{
    if (!SaveModified())
        return;
    OnCloseDocument();
}

void CDocument::OnFileSave() { DoFileSave(); }
void CDocument::OnFileSaveAs() { DoSave(NULL); }

BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // Then the template the document belongs to.
    return m_pDocTemplate != NULL && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
