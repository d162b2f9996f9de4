// Documents and their templates: CDocument (title, path, modified flag, views, reading and
// writing through CArchive), the templates that make a document with its frame and view
// (CSingleDocTemplate, CMultiDocTemplate) and the application's document manager (File
// New, File Open, the open-document list).
#ifndef VORNA_PLATFORM_AFX_INCLUDE_AFXDOC_H
#define VORNA_PLATFORM_AFX_INCLUDE_AFXDOC_H

#include "afxframe.h"
#include "afxprint.h"

class CDocTemplate;

class CDocument : public CCmdTarget
{
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument();
    ~CDocument() override;

    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(LPCTSTR lpszTitle); // the frames' titles follow
    const CString& GetPathName() const { return m_strPathName; }
    // The full path becomes the title's file name; bAddToMRU: the recent files too.
    virtual void SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU = TRUE);
    void ClearPathName() { m_strPathName.Empty(); }
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

    virtual BOOL IsModified() { return m_bModified; }
    virtual void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }

    // ---- Views ----
    virtual POSITION GetFirstViewPosition() const { return m_viewList.GetHeadPosition(); }
    virtual CView* GetNextView(POSITION& rPosition) const { return (CView*)m_viewList.GetNext(rPosition); }
    void AddView(CView* pView);
    void RemoveView(CView* pView);
    // Every view but pSender gets OnUpdate(pSender, lHint, pHint).
    void UpdateAllViews(CView* pSender, LPARAM lHint = 0, CObject* pHint = NULL);
    // After the last view went, an auto-delete document closes.
    virtual void OnChangedViewList();
    // Numbers the frames showing the document (m_nWindow): none for one, 1, 2… for more.
    virtual void UpdateFrameCounts();

    // ---- Life cycle ----
    virtual void DeleteContents();
    virtual BOOL OnNewDocument();
    // The file is opened first: a missing file leaves the contents untouched. A damaged
    // one is reported and the contents are emptied again.
    virtual BOOL OnOpenDocument(LPCTSTR lpszPathName);
    virtual BOOL OnSaveDocument(LPCTSTR lpszPathName);
    // Closes every frame showing the document; the document deletes itself (auto-delete).
    virtual void OnCloseDocument();
    virtual void ReportSaveLoadException(LPCTSTR lpszPathName, CException* e, BOOL bSaving, UINT nIDPDefault);
    virtual CFile* GetFile(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError);
    virtual void ReleaseFile(CFile* pFile, BOOL bAbort);

    // ---- Closing ----
    virtual BOOL CanCloseFrame(CFrameWnd* pFrame);
    // A modified document asks "save changes?": Yes saves (FALSE when that fails), No
    // goes on, Cancel stops.
    virtual BOOL SaveModified();
    virtual void PreCloseFrame(CFrameWnd* pFrame);
    // Saves under lpszPathName, or asks for a name (NULL). bReplace: the document takes it.
    virtual BOOL DoSave(LPCTSTR lpszPathName, BOOL bReplace = TRUE);
    virtual BOOL DoFileSave();

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    CString m_strTitle;
    CString m_strPathName;
    CDocTemplate* m_pDocTemplate = NULL;
    CPtrList m_viewList;
    BOOL m_bModified = FALSE;
    BOOL m_bAutoDelete = TRUE; // the document goes with its last view
    BOOL m_bEmbedded = FALSE;

    afx_msg void OnFileClose();
    afx_msg void OnFileSave();
    afx_msg void OnFileSaveAs();

protected:
    DECLARE_MESSAGE_MAP()
};

// ---- Templates ------------------------------------------------------------------------------------
class CDocTemplate : public CCmdTarget
{
    DECLARE_DYNAMIC(CDocTemplate)
public:
    // The parts of the document string (resource nIDResource), "\n"-separated.
    enum DocStringIndex
    {
        windowTitle,     // the single-document frame's title
        docName,         // root of "Untitled" names ("Sheet" -> "Sheet1")
        fileNewName,     // name in the File New chooser
        filterName,      // "Worksheets (*.xls)"
        filterExt,       // ".xls" (several: ".xls;.xlt")
        regFileTypeId,
        regFileTypeName
    };
    enum Confidence
    {
        noAttempt,
        maybeAttemptForeign,
        maybeAttemptNative,
        yesAttemptForeign,
        yesAttemptNative,
        yesAlreadyOpen
    };

    ~CDocTemplate() override;

    virtual void LoadTemplate();
    virtual POSITION GetFirstDocPosition() const = 0;
    virtual CDocument* GetNextDoc(POSITION& rPos) const = 0;
    virtual void AddDocument(CDocument* pDoc);
    virtual void RemoveDocument(CDocument* pDoc);
    // FALSE, with an empty string, for a part the string does not have.
    virtual BOOL GetDocString(CString& rString, enum DocStringIndex index) const;

    virtual CDocument* CreateNewDocument();
    // A frame of the template's class on its resources, with a view of the template's
    // class on pDoc; NULL (nothing left behind) on failure.
    virtual CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther);
    virtual void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);
    virtual BOOL SaveAllModified();
    virtual void CloseAllDocuments(BOOL bEndSession);
    // NULL path: a new, untitled document.
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) = 0;
    virtual void SetDefaultTitle(CDocument* pDocument) = 0;
    // How well a path suits this template; yesAlreadyOpen with the document that has it.
    virtual Confidence MatchDocType(LPCTSTR lpszPathName, CDocument*& rpDocMatch);

    UINT GetResourceID() const { return m_nIDResource; }

    UINT m_nIDResource;
    CRuntimeClass* m_pDocClass;
    CRuntimeClass* m_pFrameClass;
    CRuntimeClass* m_pViewClass;
    CString m_strDocStrings;
    BOOL m_bAutoDelete = TRUE;

protected:
    CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass);
    // Says that lpszPathName could not be opened (or made) and why.
    void ReportOpenFailure(LPCTSTR lpszPathName);
};

class CSingleDocTemplate : public CDocTemplate
{
    DECLARE_DYNAMIC(CSingleDocTemplate)
public:
    CSingleDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                       CRuntimeClass* pViewClass);
    ~CSingleDocTemplate() override;

    POSITION GetFirstDocPosition() const override { return m_pOnlyDoc != NULL ? (POSITION)1 : NULL; }
    CDocument* GetNextDoc(POSITION& rPos) const override;
    void AddDocument(CDocument* pDoc) override;
    void RemoveDocument(CDocument* pDoc) override;
    // The one document is reused: its contents are replaced (after "save changes?").
    CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
    void SetDefaultTitle(CDocument* pDocument) override;

    CDocument* m_pOnlyDoc = NULL;
};

class CMultiDocTemplate : public CDocTemplate
{
    DECLARE_DYNAMIC(CMultiDocTemplate)
public:
    // The menu and accelerators of resource nIDResource are shared by the children.
    CMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                      CRuntimeClass* pViewClass);
    ~CMultiDocTemplate() override;

    void LoadTemplate() override;
    POSITION GetFirstDocPosition() const override { return m_docList.GetHeadPosition(); }
    CDocument* GetNextDoc(POSITION& rPos) const override { return (CDocument*)m_docList.GetNext(rPos); }
    void AddDocument(CDocument* pDoc) override;
    void RemoveDocument(CDocument* pDoc) override;
    CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
    void SetDefaultTitle(CDocument* pDocument) override;

    HMENU m_hMenuShared = NULL;
    HACCEL m_hAccelTable = NULL;
    CPtrList m_docList;
    UINT m_nUntitledCount = 0;

protected:
    // The table as loaded from the resources: the system frees it, it may not be destroyed.
    HACCEL m_hAccelResource = NULL;
};

// ---- The document manager -------------------------------------------------------------------------
// Test hook of the File New chooser (several templates): the index of the template to use
// (the order they were added in), or -1 for Cancel. Without a hook the chooser dialog shows.
typedef int(AFXAPI* AFX_NEWTYPE_HOOK)(const CStringArray& names);
AFX_NEWTYPE_HOOK AFXAPI AfxSetNewTypeHook(AFX_NEWTYPE_HOOK pfnHook);

class CDocManager : public CObject
{
    DECLARE_DYNAMIC(CDocManager)
public:
    CDocManager() = default;
    ~CDocManager() override; // deletes the templates

    virtual void AddDocTemplate(CDocTemplate* pTemplate);
    virtual POSITION GetFirstDocTemplatePosition() const { return m_templateList.GetHeadPosition(); }
    virtual CDocTemplate* GetNextDocTemplate(POSITION& pos) const { return (CDocTemplate*)m_templateList.GetNext(pos); }
    virtual int GetDocumentCount();

    // One template: a new document; several: the chooser first.
    virtual void OnFileNew();
    virtual void OnFileOpen();
    // The file dialog with one filter per template (and "All Files"); FALSE on Cancel.
    virtual BOOL DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                                  CDocTemplate* pTemplate);
    // A document already open on the path is activated, not read again.
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName, BOOL bAddToMRU = TRUE);
    virtual BOOL SaveAllModified();
    virtual void CloseAllDocuments(BOOL bEndSession);

    CPtrList m_templateList;
};

// "name (*.ext;*.ext2)" filter string of a template, appended with its extension to the
// dialog's filter; the default extension taken from the first template.
void AFXAPI AfxAppendFilterSuffix(CString& filter, OPENFILENAME& ofn, CDocTemplate* pTemplate, CString* pstrDefaultExt);

#include "afxext.h"

#endif  // VORNA_PLATFORM_AFX_INCLUDE_AFXDOC_H
