// The document manager: templates, File New (with a chooser), File Open, the open
// documents; and the application's side of it.
#include <afxdoc.h>

#include <atomic>
#include <vector>

// Keeps the list of document templates and turns File New, File Open and shell commands into calls
// on one of them. A path goes through the templates' matching: a document already open on it is
// brought forward, otherwise the best match opens it. The file dialog's filters and the File New
// choices are both built from the templates' own strings. The CWinApp methods at the end pass
// calls on to the manager, which exists once a template has been added, so most of them answer for
// an application without one.
IMPLEMENT_DYNAMIC(CDocManager, CObject)

namespace
{
// NULL means the built-in chooser is used. The hook is atomic, so it can be exchanged while
// another thread reads it.
std::atomic<AFX_NEWTYPE_HOOK> g_pfnNewTypeHook{NULL};

// The File New chooser: a list of the templates' names, OK and Cancel. Its template is
// made in memory (the layer carries no dialog resources).
class CNewTypeDlg : public CDialog
{
public:
    // Only a reference to the names is kept, so the caller's array must outlive the dialog.
    explicit CNewTypeDlg(const CStringArray& names) : m_names(names) { BuildTemplate(); }

    // Returns -1 when the dialog cannot be set up. The caller compares the result with IDOK, so a
    // failure counts as a cancel.
    INT_PTR Run(CWnd* pParent)
    {
        if (!InitModalIndirect((LPCDLGTEMPLATE)m_template.data(), pParent))
            return -1;
        return DoModal();
    }
    // Index into the names, set only by OK. It stays -1 otherwise, and LB_GETCURSEL also gives -1
    // when nothing is selected.
    int m_nChosen = -1;

protected:
    enum { kList = 100 };
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        CString title = AfxLoadLayerString(AFX_IDS_NEWDOCTITLE);
        SetWindowText(title);
        for (INT_PTR i = 0; i < m_names.GetSize(); i++)
            SendDlgItemMessage(kList, LB_ADDSTRING, 0, (LPARAM)(LPCTSTR)m_names[i]);
        // The first name is selected at the start, so OK without a click gives index 0.
        SendDlgItemMessage(kList, LB_SETCURSEL, 0, 0);
        return TRUE;
    }
    void OnOK() override
    {
        // Read before the base class ends the dialog, while the list box still exists.
        m_nChosen = (int)SendDlgItemMessage(kList, LB_GETCURSEL, 0, 0);
        CDialog::OnOK();
    }

private:
    void Align() { m_template.resize((m_template.size() + 1) & ~size_t(1)); }
    void Word(WORD w) { m_template.push_back(w); }
    void Text(LPCWSTR text)
    {
        for (; *text; text++)
            Word(*text);
        Word(0);
    }
    // Appends one control in the layout Windows expects: the fixed header, class, text, then the
    // size of the creation data. The vector counts WORDs, so an odd size means the next item would
    // be off its DWORD boundary.
    void Item(DWORD style, short x, short y, short cx, short cy, WORD id, WORD atom, LPCWSTR text)
    {
        // Items start on a DWORD boundary.
        if (m_template.size() % 2)
            Word(0);
        DLGITEMTEMPLATE item = {style | WS_CHILD | WS_VISIBLE, 0, x, y, cx, cy, id};
        const WORD* p = (const WORD*)&item;
        m_template.insert(m_template.end(), p, p + sizeof(item) / sizeof(WORD));
        // 0xFFFF says that the next WORD is the atom of a predefined class and not the start of a
        // class name.
        Word(0xFFFF);
        Word(atom);
        Text(text);
        Word(0); // no creation data
    }
    // Builds the whole template in order: header, menu, class, title, font, then the controls. The
    // header, two zeros, empty title, point size and font name take 9 + 2 + 1 + 1 + 13 = 26 WORDs,
    // so the list box needs no padding. It takes 13 more, which makes 39, and the OK button is
    // padded to start at 40.
    void BuildTemplate()
    {
        // The 3 is the number of controls and must equal the number of Item calls below.
        // DS_SETFONT requires the point size and font name after the title.
        DLGTEMPLATE dlg = {DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 3, 0, 0, 160, 100};
        const WORD* p = (const WORD*)&dlg;
        m_template.assign(p, p + sizeof(dlg) / sizeof(WORD));
        Word(0); // menu
        Word(0); // class
        Text(L"");
        Word(9);
        Text(L"MS Shell Dlg");
        // LBS_SORT is left out on purpose of order: the list index must equal the index in
        // m_names, which OnFileNew uses to pick the template.
        Item(LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_TABSTOP, 7, 7, 146, 62, kList, 0x0083, L"");
        Item(BS_DEFPUSHBUTTON | WS_TABSTOP, 49, 78, 50, 14, IDOK, 0x0080, L"OK");
        Item(BS_PUSHBUTTON | WS_TABSTOP, 103, 78, 50, 14, IDCANCEL, 0x0080, L"Cancel");
    }
    const CStringArray& m_names;
    std::vector<WORD> m_template;
};

// The result of GetDocString can be ignored, because it empties the string before it looks; a
// template without extensions gives an empty one.
CString FilterExtensions(CDocTemplate* pTemplate)
{
    CString ext;
    pTemplate->GetDocString(ext, CDocTemplate::filterExt);
    return ext;
}
}

// Returns the hook that was set before, so a caller can put it back.
AFX_NEWTYPE_HOOK AFXAPI AfxSetNewTypeHook(AFX_NEWTYPE_HOOK pfnHook) { return g_pfnNewTypeHook.exchange(pfnHook); }

// Adds one "name|patterns|" pair to the filter, or nothing when the template lacks a filter name
// or extensions. nMaxCustFilter serves here as a running count of the pairs, so the caller must
// set it to 0 before the first call.
void AFXAPI AfxAppendFilterSuffix(CString& filter, OPENFILENAME& ofn, CDocTemplate* pTemplate, CString* pstrDefaultExt)
{
    CString filterName;
    const CString filterExt = FilterExtensions(pTemplate);
    if (!pTemplate->GetDocString(filterName, CDocTemplate::filterName) || filterName.IsEmpty() || filterExt.IsEmpty())
        return;
    // ".dat;.bak" -> "*.dat;*.bak"
    CString patterns;
    int start = 0;
    CString one = filterExt.Tokenize(_T(";"), start);
    while (!one.IsEmpty())
    {
        if (!patterns.IsEmpty())
            patterns += _T(';');
        patterns += _T('*');
        patterns += one;
        // Only the first extension is taken, as the string is no longer empty after that:
        // ".dat;.bak" gives "dat". With no earlier pairs the count is 0, so the filter index
        // becomes 1.
        if (pstrDefaultExt != NULL && pstrDefaultExt->IsEmpty())
        {
            *pstrDefaultExt = one.Mid(1); // without the dot
            // This points into the caller's string, which must stay alive and unchanged until the
            // dialog is done.
            ofn.lpstrDefExt = (LPCTSTR)*pstrDefaultExt;
            ofn.nFilterIndex = ofn.nMaxCustFilter + 1; // 1-based index of this filter
        }
        one = filterExt.Tokenize(_T(";"), start);
    }
    filter += filterName;
    filter += _T('|');
    filter += patterns;
    filter += _T('|');
    ofn.nMaxCustFilter++;
}

// The manager owns the templates added to it and deletes them here.
CDocManager::~CDocManager()
{
    while (!m_templateList.IsEmpty())
        delete (CDocTemplate*)m_templateList.RemoveHead();
}

// Takes ownership of the template. NULL and a template already in the list are ignored; a second
// entry would be deleted twice by the destructor.
void CDocManager::AddDocTemplate(CDocTemplate* pTemplate)
{
    if (pTemplate == NULL || m_templateList.Find(pTemplate) != NULL)
        return;
    // A multi-document template has already loaded in its constructor; loading skips whatever is
    // already held.
    pTemplate->LoadTemplate();
    m_templateList.AddTail(pTemplate);
}

int CDocManager::GetDocumentCount()
{
    int count = 0;
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos != NULL)
    {
        CDocTemplate* pTemplate = GetNextDocTemplate(pos);
        POSITION docPos = pTemplate->GetFirstDocPosition();
        while (docPos != NULL)
        {
            pTemplate->GetNextDoc(docPos);
            count++;
        }
    }
    return count;
}

// A single template is used directly, even without a File New name. With several, only the named
// ones count, and the user is asked only when more than one is left.
void CDocManager::OnFileNew()
{
    if (m_templateList.IsEmpty())
        return;
    CDocTemplate* pTemplate = (CDocTemplate*)m_templateList.GetHead();
    if (m_templateList.GetCount() > 1)
    {
        CStringArray names;
        // Filled in step with the names, so one index serves both.
        std::vector<CDocTemplate*> templates;
        POSITION pos = GetFirstDocTemplatePosition();
        while (pos != NULL)
        {
            CDocTemplate* pOne = GetNextDocTemplate(pos);
            CString name;
            // A template without a File New name is not offered.
            if (pOne->GetDocString(name, CDocTemplate::fileNewName) && !name.IsEmpty())
            {
                names.Add(name);
                templates.push_back(pOne);
            }
        }
        if (templates.empty())
            return;
        int nChosen = 0;
        if (templates.size() > 1)
        {
            // Read once into a local, so that the test and the call see the same hook even if it
            // is exchanged in between.
            AFX_NEWTYPE_HOOK pfnHook = g_pfnNewTypeHook.load();
            if (pfnHook != NULL)
                nChosen = pfnHook(names);
            else
            {
                CNewTypeDlg dlg(names);
                nChosen = dlg.Run(AfxGetMainWnd()) == IDOK ? dlg.m_nChosen : -1;
            }
        }
        // The hook's answer is checked too: with three templates only 0 to 2 are accepted, and
        // anything else creates nothing.
        if (nChosen < 0 || nChosen >= (int)templates.size())
            return; // cancelled
        pTemplate = templates[(size_t)nChosen];
    }
    // NULL in place of a path asks for a new, empty document.
    pTemplate->OpenDocumentFile(NULL);
}

void CDocManager::OnFileOpen()
{
    CString fileName;
    if (!DoPromptFileName(fileName, AFX_IDS_OPENFILE, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, TRUE, NULL))
        return;
    AfxGetApp()->OpenDocumentFile(fileName);
}

// fileName is the proposed name on entry and the chosen path on success; a cancel leaves it as it
// was.
BOOL CDocManager::DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                                   CDocTemplate* pTemplate)
{
    CFileDialog dlgFile(bOpenFileDialog, NULL, NULL, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, NULL, NULL, 0);
    CString title = AfxLoadLayerString(nIDSTitle);
    // The caller's flags are added to those given to the constructor and cannot take any away.
    dlgFile.m_ofn.Flags |= lFlags;

    // One filter per template (only the document's own when saving), then all files.
    CString filter;
    CString defaultExt;
    dlgFile.m_ofn.nMaxCustFilter = 0;
    if (pTemplate != NULL)
        AfxAppendFilterSuffix(filter, dlgFile.m_ofn, pTemplate, &defaultExt);
    else
    {
        POSITION pos = GetFirstDocTemplatePosition();
        BOOL bFirst = TRUE;
        while (pos != NULL)
        {
            // Only the first template may supply the default extension and the preselected filter.
            AfxAppendFilterSuffix(filter, dlgFile.m_ofn, GetNextDocTemplate(pos), bFirst ? &defaultExt : NULL);
            bFirst = FALSE;
        }
    }
    filter += AfxLoadLayerString(AFX_IDS_ALLFILTER);
    // One bar ends the last pattern and the other ends the list, so two null characters close the
    // filter after the replacement below.
    filter += _T("|*.*||");
    dlgFile.m_ofn.nMaxCustFilter++;

    // The dialog wants "name\0pattern\0…\0\0".
    CString systemFilter = filter;
    systemFilter.Replace(_T('|'), _T('\0'));
    dlgFile.m_ofn.lpstrFilter = systemFilter;
    dlgFile.m_ofn.lpstrTitle = title;
    if (!defaultExt.IsEmpty())
        dlgFile.m_ofn.lpstrDefExt = defaultExt;
    // The proposed name goes in the dialog's own buffer (too long: nothing proposed).
    if (fileName.GetLength() < _MAX_PATH && dlgFile.m_ofn.lpstrFile != NULL)
        lstrcpyn(dlgFile.m_ofn.lpstrFile, fileName, (int)dlgFile.m_ofn.nMaxFile);

    if (dlgFile.DoModal() != IDOK)
        return FALSE;
    fileName = dlgFile.GetPathName();
    return !fileName.IsEmpty();
}

// Makes the path absolute, asks the templates how well they match it, then either shows the open
// document or lets the best template open the file. NULL is returned for an empty name, when no
// template takes the file, or when opening fails.
CDocument* CDocManager::OpenDocumentFile(LPCTSTR lpszFileName, BOOL bAddToMRU)
{
    if (lpszFileName == NULL || *lpszFileName == 0)
        return NULL;
    TCHAR full[MAX_PATH];
    const DWORD length = ::GetFullPathName(lpszFileName, MAX_PATH, full, NULL);
    // On success the length is below MAX_PATH; 0 means failure, and a larger value is the size
    // that was needed. In both of those cases the name is used as given.
    const CString path = length > 0 && length < MAX_PATH ? CString(full) : CString(lpszFileName);

    // The best template; a document already open on the path wins.
    CDocTemplate* pBestTemplate = NULL;
    CDocument* pOpenDocument = NULL;
    CDocTemplate::Confidence bestMatch = CDocTemplate::noAttempt;
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos != NULL)
    {
        CDocTemplate* pTemplate = GetNextDocTemplate(pos);
        CDocument* pMatch = NULL;
        const CDocTemplate::Confidence match = pTemplate->MatchDocType(path, pMatch);
        // Strictly greater, so the template added first wins a tie. When no template lists ".txt",
        // a ".txt" file goes to the first one that gave the highest answer.
        if (match > bestMatch)
        {
            bestMatch = match;
            pBestTemplate = pTemplate;
            pOpenDocument = pMatch;
        }
        if (match == CDocTemplate::yesAlreadyOpen)
            break;
    }
    if (pOpenDocument != NULL)
    {
        // Shown again, not read again.
        POSITION viewPos = pOpenDocument->GetFirstViewPosition();
        if (viewPos != NULL)
        {
            CView* pView = pOpenDocument->GetNextView(viewPos);
            CFrameWnd* pFrame = pView->GetParentFrame();
            if (pFrame != NULL)
            {
                pFrame->ActivateFrame();
                CFrameWnd* pAppFrame = DYNAMIC_DOWNCAST(CFrameWnd, AfxGetMainWnd());
                // When the document's frame is not the main window, as with a child frame, the
                // main window is activated as well.
                if (pAppFrame != NULL && pAppFrame != pFrame)
                    pAppFrame->ActivateFrame();
            }
        }
        if (bAddToMRU && AfxGetApp() != NULL)
            AfxGetApp()->AddToRecentFileList(path);
        return pOpenDocument;
    }
    if (pBestTemplate == NULL)
    {
        CString prompt;
        AfxFormatString1(prompt, AFX_IDP_FAILED_TO_OPEN_DOC, path);
        AfxMessageBox(prompt, MB_ICONEXCLAMATION);
        return NULL;
    }
    CDocument* pDocument = pBestTemplate->OpenDocumentFile(path);
    if (pDocument != NULL && !bAddToMRU)
    {
        // SetPathName put it among the recent files; the caller wanted it not to.
    }
    return pDocument;
}

// Stops at the first refusal, so the remaining templates are not asked.
BOOL CDocManager::SaveAllModified()
{
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos != NULL)
        if (!GetNextDocTemplate(pos)->SaveAllModified())
            return FALSE;
    return TRUE;
}

void CDocManager::CloseAllDocuments(BOOL bEndSession)
{
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos != NULL)
        GetNextDocTemplate(pos)->CloseAllDocuments(bEndSession);
}

// ---- The application's side ------------------------------------------------------------------------

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate)
{
    // The manager is made with the first template, so an application without templates may have
    // none.
    if (m_pDocManager == NULL)
        m_pDocManager = new CDocManager;
    m_pDocManager->AddDocTemplate(pTemplate);
}

POSITION CWinApp::GetFirstDocTemplatePosition() const
{
    return m_pDocManager != NULL ? m_pDocManager->GetFirstDocTemplatePosition() : NULL;
}

// The position must be a non-NULL one from GetFirstDocTemplatePosition, which implies that there
// is a manager.
CDocTemplate* CWinApp::GetNextDocTemplate(POSITION& pos) const { return m_pDocManager->GetNextDocTemplate(pos); }

int CWinApp::GetOpenDocumentCount() { return m_pDocManager != NULL ? m_pDocManager->GetDocumentCount() : 0; }

void CWinApp::OnFileNew()
{
    if (m_pDocManager != NULL)
        m_pDocManager->OnFileNew();
}

void CWinApp::OnFileOpen()
{
    if (m_pDocManager != NULL)
        m_pDocManager->OnFileOpen();
}

CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName)
{
    return m_pDocManager != NULL ? m_pDocManager->OpenDocumentFile(lpszFileName) : NULL;
}

// Without a manager there is nothing to save, which counts as success.
BOOL CWinApp::SaveAllModified() { return m_pDocManager == NULL || m_pDocManager->SaveAllModified(); }

void CWinApp::CloseAllDocuments(BOOL bEndSession)
{
    if (m_pDocManager != NULL)
        m_pDocManager->CloseAllDocuments(bEndSession);
}

// TRUE tells the caller that the program can go on running; FALSE means the command failed or
// leaves nothing to run.
BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo)
{
    switch (rCmdInfo.m_nShellCommand)
    {
    case CCommandLineInfo::FileNew:
        // Sent as a command, so the application's own handler for it runs. That gives no document
        // back, so success is judged by the main window, which a single-document template sets
        // when it creates its first frame.
        OnCmdMsg(ID_FILE_NEW, CN_COMMAND, NULL, NULL);
        // Embedded or automated, the program may run without a window.
        return m_pMainWnd != NULL || rCmdInfo.m_bRunEmbedded || rCmdInfo.m_bRunAutomated;
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(rCmdInfo.m_strFileName) != NULL;
    case CCommandLineInfo::FileNothing:
        return TRUE;
    case CCommandLineInfo::AppRegister:
    case CCommandLineInfo::AppUnregister:
        // Nothing is registered with the system: done, nothing to run.
        return FALSE;
    default:
        // Printing and DDE from the shell are not offered.
        return FALSE;
    }
}
