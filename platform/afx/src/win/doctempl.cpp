// Document templates: a document with its frame and view, single- and multi-document.
#include <afxdoc.h>

#include <memory>

// Builds and tracks the document, frame and view that belong together, from the runtime classes
// given to a template. Opening runs in a fixed order: create the document and register it with the
// template, create the frame around it, fill the document as new or from a file, and update the
// views last. The single-document template keeps one document and reuses it, while the
// multi-document one makes a new document each time and keeps a list. Documents point back to
// their template, and both sides must be kept in step when either goes away.
IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)
IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass)
{
}

CDocTemplate::~CDocTemplate() = default;

// Loads the string only while it is empty, so a repeated call does no harm.
void CDocTemplate::LoadTemplate()
{
    if (m_strDocStrings.IsEmpty())
        m_strDocStrings.LoadString(AfxGetResourceHandle(), m_nIDResource);
}

// Picks one part of the newline-separated string by skipping that many separators. In "A\nB\nC",
// index 2 passes the separators at 1 and 3, starts at 4 and gives "C"; index 3 finds no third
// separator and fails. A part that is present but empty, as index 1 of "A\n\nC", also returns
// FALSE.
BOOL CDocTemplate::GetDocString(CString& rString, enum DocStringIndex index) const
{
    // Emptied first, so a failure never leaves the caller's old text behind.
    rString.Empty();
    CString strings = m_strDocStrings;
    // The method is const, so a string not loaded yet is read into the local copy and not kept.
    if (strings.IsEmpty())
        strings.LoadString(AfxGetResourceHandle(), m_nIDResource);
    int start = 0;
    for (int i = 0; i < (int)index; i++)
    {
        const int separator = strings.Find(_T('\n'), start);
        if (separator < 0)
            return FALSE;
        start = separator + 1;
    }
    const int end = strings.Find(_T('\n'), start);
    rString = end < 0 ? strings.Mid(start) : strings.Mid(start, end - start);
    return !rString.IsEmpty();
}

void CDocTemplate::AddDocument(CDocument* pDoc) { pDoc->m_pDocTemplate = this; }

void CDocTemplate::RemoveDocument(CDocument* pDoc)
{
    // A document that has since been given to another template keeps its pointer.
    if (pDoc->m_pDocTemplate == this)
        pDoc->m_pDocTemplate = NULL;
}

// Returns a document already registered with the template, or NULL. Until a frame and view hold
// it, the caller has to delete it on failure.
CDocument* CDocTemplate::CreateNewDocument()
{
    if (m_pDocClass == NULL)
        return NULL;
    CObject* pObject = m_pDocClass->CreateObject();
    CDocument* pDocument = dynamic_cast<CDocument*>(pObject);
    if (pDocument == NULL)
    {
        // An object of the wrong class is deleted here, since nobody else knows of it; deleting
        // NULL does nothing.
        delete pObject;
        return NULL;
    }
    AddDocument(pDocument);
    return pDocument;
}

// Creates the frame object and its window. The context tells LoadFrame which document and view
// class belong to it.
CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther)
{
    if (m_pFrameClass == NULL)
        return NULL;
    CCreateContext context;
    context.m_pCurrentFrame = pOther;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;

    CObject* pObject = m_pFrameClass->CreateObject();
    CFrameWnd* pFrame = dynamic_cast<CFrameWnd*>(pObject);
    if (pFrame == NULL)
    {
        delete pObject;
        return NULL;
    }
    // A multi-document child shares the template's menu and accelerators.
    CMultiDocTemplate* pMulti = DYNAMIC_DOWNCAST(CMultiDocTemplate, this);
    CMDIChildWnd* pChild = DYNAMIC_DOWNCAST(CMDIChildWnd, pFrame);
    // Given before LoadFrame, while the frame has no window yet.
    if (pMulti != NULL && pChild != NULL)
        pChild->SetHandles(pMulti->m_hMenuShared, pMulti->m_hAccelTable);
    // A frame that fails to load has destroyed itself (and deleted its object).
    if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, NULL, &context))
        return NULL;
    return pFrame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

// The first document that refuses ends the loop, so the later ones are not asked.
BOOL CDocTemplate::SaveAllModified()
{
    POSITION pos = GetFirstDocPosition();
    while (pos != NULL)
        if (!GetNextDoc(pos)->SaveModified())
            return FALSE;
    return TRUE;
}

// SaveModified is not called here; a caller that wants the user asked must run SaveAllModified
// beforehand.
void CDocTemplate::CloseAllDocuments(BOOL)
{
    POSITION pos = GetFirstDocPosition();
    while (pos != NULL)
    {
        // Closing removes the document from the list: take the next one first.
        CDocument* pDoc = GetNextDoc(pos);
        pDoc->OnCloseDocument();
    }
}

// Rates how well the template suits a path: already open beats a listed extension, and any other
// file still gets yesAttemptForeign, so a template does not turn down an unknown extension.
CDocTemplate::Confidence CDocTemplate::MatchDocType(LPCTSTR lpszPathName, CDocument*& rpDocMatch)
{
    rpDocMatch = NULL;
    POSITION pos = GetFirstDocPosition();
    while (pos != NULL)
    {
        CDocument* pDoc = GetNextDoc(pos);
        // Documents never saved have no path and are skipped. The comparison is of text without
        // case, so a relative path would not match a full one; the manager passes the full path
        // where it can.
        if (!pDoc->GetPathName().IsEmpty() && pDoc->GetPathName().CompareNoCase(lpszPathName) == 0)
        {
            rpDocMatch = pDoc;
            return yesAlreadyOpen;
        }
    }
    // The file's extension among the template's (".dat" or ".dat;.bak").
    CString extensions;
    if (GetDocString(extensions, CDocTemplate::filterExt) && !extensions.IsEmpty())
    {
        const CString path(lpszPathName);
        const int dot = path.ReverseFind(_T('.'));
        const int slash = path.ReverseFind(_T('\\'));
        // The dot must be in the file name and not in a folder: in "C:\a.b\file" the dot is at 4
        // and the last backslash at 6, so there is no extension. In "C:\d\x.DAT" they are at 6 and
        // 4, and ".DAT" matches ".dat".
        if (dot > slash && dot >= 0)
        {
            const CString ext = path.Mid(dot);
            int start = 0;
            CString one = extensions.Tokenize(_T(";"), start);
            while (!one.IsEmpty())
            {
                if (one.CompareNoCase(ext) == 0)
                    return yesAttemptNative;
                one = extensions.Tokenize(_T(";"), start);
            }
        }
    }
    return yesAttemptForeign;
}

void CDocTemplate::ReportOpenFailure(LPCTSTR lpszPathName)
{
    // NULL stands for a failure to create the document or frame. The callers pass it for that even
    // when a file was to be opened.
    if (lpszPathName == NULL)
        AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
    // Opening a file reports its own failure (OnOpenDocument).
}

// ---- Single document -------------------------------------------------------------------------------

CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                       CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass)
{
}

// The document is not deleted here; it only loses its pointer to a template that is about to
// disappear.
CSingleDocTemplate::~CSingleDocTemplate()
{
    if (m_pOnlyDoc != NULL)
        m_pOnlyDoc->m_pDocTemplate = NULL;
}

// A walk over at most one document: the position is cleared at once, so the loop ends after the
// first step.
CDocument* CSingleDocTemplate::GetNextDoc(POSITION& rPos) const
{
    CDocument* pDoc = rPos != NULL ? m_pOnlyDoc : NULL;
    rPos = NULL;
    return pDoc;
}

void CSingleDocTemplate::AddDocument(CDocument* pDoc)
{
    CDocTemplate::AddDocument(pDoc);
    m_pOnlyDoc = pDoc;
}

void CSingleDocTemplate::RemoveDocument(CDocument* pDoc)
{
    CDocTemplate::RemoveDocument(pDoc);
    // Compared first, so the removal of some other document does not make the template forget its
    // current one.
    if (m_pOnlyDoc == pDoc)
        m_pOnlyDoc = NULL;
}

void CSingleDocTemplate::SetDefaultTitle(CDocument* pDocument)
{
    CString title;
    if (!GetDocString(title, docName) || title.IsEmpty())
        title = AfxLoadLayerString(AFX_IDS_UNTITLED);
    pDocument->SetTitle(title);
}

// Opens a file, or a new document for NULL, in the one document this template has. The first call
// creates document and frame; later calls refill them. bCreated separates the two on failure: what
// was made here is destroyed, while a reused document and its frame stay.
CDocument* CSingleDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible)
{
    CDocument* pDocument = m_pOnlyDoc;
    CFrameWnd* pFrame = NULL;
    BOOL bCreated = FALSE;
    if (pDocument != NULL)
    {
        // The one document is reused: it may be given up only when saved or not wanted.
        if (!pDocument->SaveModified())
            return NULL;
        POSITION pos = pDocument->GetFirstViewPosition();
        if (pos != NULL)
            pFrame = pDocument->GetNextView(pos)->GetParentFrame();
    }
    else
    {
        pDocument = CreateNewDocument();
        if (pDocument == NULL)
        {
            ReportOpenFailure(NULL);
            return NULL;
        }
        bCreated = TRUE;
    }
    if (pFrame == NULL)
    {
        // The frame takes the document along when it fails (its last view goes).
        const BOOL bAutoDelete = pDocument->m_bAutoDelete;
        pDocument->m_bAutoDelete = FALSE;
        pFrame = CreateNewFrame(pDocument, NULL);
        // Restored before the test, so the document has its own setting again whether or not the
        // frame was made.
        pDocument->m_bAutoDelete = bAutoDelete;
        if (pFrame == NULL)
        {
            ReportOpenFailure(NULL);
            // Auto-delete was off during the attempt, so a new document still exists and is
            // deleted here; a reused one is kept.
            if (bCreated)
                delete pDocument;
            return NULL;
        }
    }

    if (lpszPathName == NULL)
    {
        SetDefaultTitle(pDocument);
        if (!pDocument->OnNewDocument())
        {
            if (bCreated)
                pFrame->DestroyWindow(); // and the document with its view
            return NULL;
        }
    }
    else
    {
        const CString oldPath = pDocument->GetPathName();
        if (!pDocument->OnOpenDocument(lpszPathName))
        {
            // Told already. Nothing half-read stays: a new frame goes with its document,
            // a reused document whose contents were emptied becomes a new, untitled one.
            if (bCreated)
                pFrame->DestroyWindow();
            else if (pDocument->IsModified())
            {
                SetDefaultTitle(pDocument);
                pDocument->OnNewDocument();
            }
            return NULL;
        }
        // Set only after the file was read, so a failed open does not give the document the new
        // path.
        pDocument->SetPathName(lpszPathName);
    }

    CWinApp* pApp = AfxGetApp();
    // The first frame becomes the main window, before the views are updated. An existing main
    // window is not replaced.
    if (bCreated && pApp != NULL && pApp->m_pMainWnd == NULL)
        pApp->m_pMainWnd = pFrame;
    // Comes after the document is filled, so the views' first update finds its contents.
    InitialUpdateFrame(pFrame, pDocument, bMakeVisible);
    return pDocument;
}

// ---- Multiple documents ------------------------------------------------------------------------------

CMultiDocTemplate::CMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                     CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass)
{
    // Within the constructor this is the class's own version, so the menu and accelerators are
    // there before any frame is created.
    LoadTemplate();
}

// The documents outlive the template and must not point to it any more; the shared menu belongs to
// the template and is destroyed with it.
CMultiDocTemplate::~CMultiDocTemplate()
{
    POSITION pos = GetFirstDocPosition();
    while (pos != NULL)
        GetNextDoc(pos)->m_pDocTemplate = NULL;
    if (m_hMenuShared != NULL)
        ::DestroyMenu(m_hMenuShared);
    // Only a table made at run time (a replacement) is destroyed.
    if (m_hAccelTable != NULL && m_hAccelTable != m_hAccelResource)
        ::DestroyAcceleratorTable(m_hAccelTable);
}

void CMultiDocTemplate::LoadTemplate()
{
    CDocTemplate::LoadTemplate();
    HINSTANCE hInst = AfxGetResourceHandle();
    // Looked up first because a template may have no menu. The NULL test keeps a second call from
    // loading another menu over the first.
    if (m_hMenuShared == NULL && ::FindResource(hInst, MAKEINTRESOURCE(m_nIDResource), RT_MENU) != NULL)
        m_hMenuShared = ::LoadMenu(hInst, MAKEINTRESOURCE(m_nIDResource));
    if (m_hAccelTable == NULL && ::FindResource(hInst, MAKEINTRESOURCE(m_nIDResource), RT_ACCELERATOR) != NULL)
    {
        m_hAccelTable = ::LoadAccelerators(hInst, MAKEINTRESOURCE(m_nIDResource));
        // Remembered so that the destructor can tell this table from a replacement put in
        // m_hAccelTable later.
        m_hAccelResource = m_hAccelTable;
    }
}

void CMultiDocTemplate::AddDocument(CDocument* pDoc)
{
    CDocTemplate::AddDocument(pDoc);
    m_docList.AddTail(pDoc);
}

void CMultiDocTemplate::RemoveDocument(CDocument* pDoc)
{
    CDocTemplate::RemoveDocument(pDoc);
    POSITION pos = m_docList.Find(pDoc);
    // A document that is not in the list is simply ignored.
    if (pos != NULL)
        m_docList.RemoveAt(pos);
}

// Numbers the untitled documents. The count goes up before it is used: after "Data4" comes
// "Data5".
void CMultiDocTemplate::SetDefaultTitle(CDocument* pDocument)
{
    CString title;
    if (!GetDocString(title, docName) || title.IsEmpty())
        title = AfxLoadLayerString(AFX_IDS_UNTITLED);
    CString numbered;
    numbered.Format(_T("%s%u"), (LPCTSTR)title, ++m_nUntitledCount);
    pDocument->SetTitle(numbered);
}

// Each call makes a new document with its own frame. Finding a file that is already open is left
// to the manager, so calling this directly with the same path opens it a second time.
CDocument* CMultiDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible)
{
    CDocument* pDocument = CreateNewDocument();
    if (pDocument == NULL)
    {
        ReportOpenFailure(NULL);
        return NULL;
    }
    // A frame that fails takes nothing along: the document is deleted here.
    const BOOL bAutoDelete = pDocument->m_bAutoDelete;
    pDocument->m_bAutoDelete = FALSE;
    CFrameWnd* pFrame = CreateNewFrame(pDocument, NULL);
    // Back to its own setting before the document is filled, because the failures below rely on
    // the document going with its last view.
    pDocument->m_bAutoDelete = bAutoDelete;
    if (pFrame == NULL)
    {
        ReportOpenFailure(NULL);
        delete pDocument;
        return NULL;
    }

    if (lpszPathName == NULL)
    {
        SetDefaultTitle(pDocument);
        if (!pDocument->OnNewDocument())
        {
            // SetDefaultTitle had already counted this document; otherwise the next untitled one
            // would skip a number.
            m_nUntitledCount--; // the number is free again
            pFrame->DestroyWindow();
            return NULL;
        }
    }
    else if (!pDocument->OnOpenDocument(lpszPathName))
    {
        // Told already; the frame goes with its view and the document.
        pFrame->DestroyWindow();
        return NULL;
    }
    else
        pDocument->SetPathName(lpszPathName);

    // Last, as the views should first be updated from a filled document.
    InitialUpdateFrame(pFrame, pDocument, bMakeVisible);
    return pDocument;
}
