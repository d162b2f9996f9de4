// Threads, the application object, the start-up glue and message boxes.
// Included by afxwin.h.
#ifndef VORNA_PLATFORM_AFX_INCLUDE_AFXAPP_H
#define VORNA_PLATFORM_AFX_INCLUDE_AFXAPP_H

typedef UINT(AFX_CDECL* AFX_THREADPROC)(LPVOID);

class CWinThread : public CCmdTarget
{
    DECLARE_DYNAMIC(CWinThread)
public:
    CWinThread();
    CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam);
    ~CWinThread() override;

    BOOL CreateThread(DWORD dwCreateFlags = 0, UINT nStackSize = 0, LPSECURITY_ATTRIBUTES lpSecurityAttrs = NULL);
    DWORD SuspendThread() { return ::SuspendThread(m_hThread); }
    DWORD ResumeThread() { return ::ResumeThread(m_hThread); }
    int GetThreadPriority() { return ::GetThreadPriority(m_hThread); }
    BOOL SetThreadPriority(int nPriority) { return ::SetThreadPriority(m_hThread, nPriority); }
    BOOL PostThreadMessage(UINT message, WPARAM wParam, LPARAM lParam)
    {
        return ::PostThreadMessage(m_nThreadID, message, wParam, lParam);
    }
    operator HANDLE() const { return m_hThread; }
    virtual CWnd* GetMainWnd();

    // ---- Overridables ----
    virtual BOOL InitInstance();
    virtual int Run();
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual BOOL PumpMessage();
    virtual BOOL OnIdle(LONG lCount);
    virtual BOOL IsIdleMessage(MSG* pMsg);
    virtual int ExitInstance();
    // Called when a handler let an exception escape; returns the result to give back.
    virtual LRESULT ProcessWndProcException(CException* e, const MSG* pMsg);
    virtual BOOL ProcessMessageFilter(int code, LPMSG lpMsg);
    virtual void Delete();

    CWnd* m_pMainWnd = NULL;
    CWnd* m_pActiveWnd = NULL;
    BOOL m_bAutoDelete = TRUE;
    HANDLE m_hThread = NULL;
    DWORD m_nThreadID = 0;
    MSG m_msgCur{};
    LPVOID m_pThreadParams = NULL;
    AFX_THREADPROC m_pfnThreadProc = NULL;

    // Runs a thread message (no window) through this object's map.
    BOOL DispatchThreadMessageEx(MSG* pMsg);

protected:
    DECLARE_MESSAGE_MAP()
};

// The thread object of the calling thread: its CWinThread, or the application for the
// main thread; NULL for threads the layer did not start.
CWinThread* AFXAPI AfxGetThread();
// A worker thread running pfn(pParam), or a user-interface thread of pThreadClass.
CWinThread* AFXAPI AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int nPriority = THREAD_PRIORITY_NORMAL,
                                  UINT nStackSize = 0, DWORD dwCreateFlags = 0, LPSECURITY_ATTRIBUTES lpSecurityAttrs = NULL);
CWinThread* AFXAPI AfxBeginThread(CRuntimeClass* pThreadClass, int nPriority = THREAD_PRIORITY_NORMAL, UINT nStackSize = 0,
                                  DWORD dwCreateFlags = 0, LPSECURITY_ATTRIBUTES lpSecurityAttrs = NULL);
void AFXAPI AfxEndThread(UINT nExitCode, BOOL bDelete = TRUE);
// Gets and dispatches one message (PreTranslateMessage first); FALSE on WM_QUIT.
BOOL AFXAPI AfxPumpMessage();
// PreTranslateMessage of the windows from the message's window up to its top level,
// then of the main window. Used by every message loop of the layer.
BOOL AFXAPI AfxPreTranslateMessage(MSG* pMsg);
BOOL AFXAPI AfxIsIdleMessage(MSG* pMsg);
CWnd* AFXAPI AfxGetMainWnd();

// Restart-manager flags (kept for the application's settings; the layer registers nothing).
#define AFX_RESTART_MANAGER_SUPPORT_RESTART 0x01
#define AFX_RESTART_MANAGER_SUPPORT_RECOVERY 0x02
#define AFX_RESTART_MANAGER_AUTOSAVE_AT_RESTART 0x04
#define AFX_RESTART_MANAGER_AUTOSAVE_AT_INTERVAL 0x08
#define AFX_RESTART_MANAGER_REOPEN_PREVIOUS_FILES 0x10
#define AFX_RESTART_MANAGER_RESTORE_AUTOSAVED_FILES 0x20
#define AFX_RESTART_MANAGER_SUPPORT_NO_AUTOSAVE 0x0B
#define AFX_RESTART_MANAGER_SUPPORT_ALL_ASPECTS 0x3F


#include "afxcmdline.h"

class CDocument;
class CDocTemplate;
class CDocManager;
class CRecentFileList;
class CPrintDialog;

class CWinApp : public CWinThread
{
    DECLARE_DYNAMIC(CWinApp)
public:
    explicit CWinApp(LPCTSTR lpszAppName = NULL);
    ~CWinApp() override;

    // ---- Start-up ----
    virtual BOOL InitApplication();
    BOOL InitInstance() override;
    int ExitInstance() override;
    int Run() override;
    BOOL OnIdle(LONG lCount) override;
    virtual int DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt);
    // Asks every modified document "save changes?"; FALSE when one says Cancel.
    virtual BOOL SaveAllModified();

    // ---- Registry and profile ----
    // "Software\<key>\<application name>" under HKEY_CURRENT_USER becomes the profile.
    void SetRegistryKey(LPCTSTR lpszRegistryKey);
    void SetRegistryKey(UINT nIDRegistryKey);
    HKEY GetAppRegistryKey();
    HKEY GetSectionKey(LPCTSTR lpszSection);
    virtual UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
    virtual BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);
    virtual CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = NULL);
    virtual BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);
    // *ppData is new[]-allocated; the caller delete[]s it.
    virtual BOOL GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE* ppData, UINT* pBytes);
    virtual BOOL WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes);
    BOOL DelRegTree(HKEY hParentKey, const CString& strKeyName);

    // ---- Command line, documents, recent files ----
    // Hands every argument of m_lpCmdLine to rCmdInfo.ParseParam.
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);
    // Reads the recent-file list ("Recent File List", nMaxMRU entries; none for 0) and
    // the preview page count ("Settings", "PreviewPages").
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    void SaveStdProfileSettings();
    virtual void AddToRecentFileList(LPCTSTR lpszPathName);
    // Opens a document through the templates (an open one is shown, not read again);
    // NULL when none can.
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName);
    // The templates (the application owns them through its document manager).
    void AddDocTemplate(CDocTemplate* pTemplate);
    POSITION GetFirstDocTemplatePosition() const;
    CDocTemplate* GetNextDocTemplate(POSITION& pos) const;
    int GetOpenDocumentCount();
    void CloseAllDocuments(BOOL bEndSession);
    // What the command line asked: a new document, a file, nothing; FALSE ends the program.
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);
    afx_msg void OnFileNew();
    afx_msg void OnFileOpen();
    CDocManager* m_pDocManager = NULL;
    afx_msg void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);
    // A recent file that no longer opens leaves the list.
    afx_msg BOOL OnOpenRecentFile(UINT nID);

    CRecentFileList* m_pRecentFileList = NULL;
    UINT m_nNumPreviewPages = 0;

    // ---- The application's printer (afxprint.h) ----
    // The default printer is looked up once (bForceDefaults: again); none leaves both
    // blocks NULL.
    void UpdatePrinterSelection(BOOL bForceDefaults);
    // The printer's names and settings into pPrintDlg; FALSE without a printer.
    BOOL GetPrinterDeviceDefaults(PRINTDLG* pPrintDlg);
    // A printer DC (m_bPrinting set); FALSE, and dc untouched, without a printer.
    BOOL CreatePrinterDC(CDC& dc);
    void SelectPrinter(HANDLE hDevNames, HANDLE hDevMode, BOOL bFreeOld = TRUE);
    // The print dialog on the application's printer; without one, the "no printer"
    // prompt and IDCANCEL.
    virtual INT_PTR DoPrintDialog(CPrintDialog* pPD);
    afx_msg void OnFilePrintSetup();

    HGLOBAL m_hDevMode = NULL;
    HGLOBAL m_hDevNames = NULL;

    // ---- Resources ----
    HICON LoadIcon(LPCTSTR lpszResourceName) const { return ::LoadIcon(AfxGetResourceHandle(), lpszResourceName); }
    HICON LoadIcon(UINT nIDResource) const { return LoadIcon(MAKEINTRESOURCE(nIDResource)); }
    HICON LoadStandardIcon(LPCTSTR lpszIconName) const { return ::LoadIcon(NULL, lpszIconName); }
    HICON LoadOEMIcon(UINT nIDIcon) const { return ::LoadIcon(NULL, MAKEINTRESOURCE(nIDIcon)); }
    HCURSOR LoadCursor(LPCTSTR lpszResourceName) const { return ::LoadCursor(AfxGetResourceHandle(), lpszResourceName); }
    HCURSOR LoadCursor(UINT nIDResource) const { return LoadCursor(MAKEINTRESOURCE(nIDResource)); }
    HCURSOR LoadStandardCursor(LPCTSTR lpszCursorName) const { return ::LoadCursor(NULL, lpszCursorName); }
    HCURSOR LoadOEMCursor(UINT nIDCursor) const { return ::LoadCursor(NULL, MAKEINTRESOURCE(nIDCursor)); }
    virtual void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT);
    virtual void HtmlHelp(DWORD_PTR dwData, UINT nCmd = 0x000F);

    // Standard command handlers.
    afx_msg void OnHelp();
    afx_msg void OnAppExit();

    HINSTANCE m_hInstance = NULL;
    LPTSTR m_lpCmdLine = NULL;
    int m_nCmdShow = SW_SHOWNORMAL;
    LPCTSTR m_pszAppName = NULL;
    LPCTSTR m_pszExeName = NULL;
    LPCTSTR m_pszHelpFilePath = NULL;
    LPCTSTR m_pszProfileName = NULL;
    LPCTSTR m_pszRegistryKey = NULL;
    DWORD m_dwRestartManagerSupportFlags = 0;
    int m_nAutosaveInterval = 300000;
    BOOL m_bHelpMode = FALSE;

protected:
    CString m_strAppName;
    CString m_strExeName;
    CString m_strRegistryKey;
    CString m_strProfileName;
    CString m_strHelpFilePath;
    CString m_strCmdLine;

    // Exe name, application name (AFX_IDS_APP_TITLE or the exe name), profile name.
    void SetAppNames();
    friend BOOL AFXAPI AfxWinInit(HINSTANCE, HINSTANCE, LPTSTR, int);

    DECLARE_MESSAGE_MAP()
};

// Fills the application's instance, command line and names. AfxWinMain calls it.
BOOL AFXAPI AfxWinInit(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow);
// Runs the one application object: InitApplication, InitInstance, then the message loop
// unless InitInstance returned FALSE, and ExitInstance. The layer's WinMain calls it.
int AFXAPI AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow);
void AFXAPI AfxWinTerm();
// Hosting of ActiveX controls is not provided; kept so that start-up code runs unchanged.
void AFXAPI AfxEnableControlContainer(void* pCreator = NULL);

// ---- Message boxes ----------------------------------------------------------------------
// Every message box of the layer (AfxMessageBox, CWnd::MessageBox, the data-exchange
// prompts) goes through this function. Tests install a hook that answers at once.
typedef int(AFXAPI* AFX_MESSAGEBOX_HOOK)(HWND hWndOwner, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType);
// Installs pfnHook (NULL restores the real message box); returns the previous hook.
AFX_MESSAGEBOX_HOOK AFXAPI AfxSetMessageBoxHook(AFX_MESSAGEBOX_HOOK pfnHook);
int AFXAPI AfxShowMessageBox(HWND hWndOwner, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType);

int AFXAPI AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
int AFXAPI AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = (UINT)-1);
// "%1" replaced by lpsz1 (and "%2" by lpsz2) in the string resource nIDS.
void AFXAPI AfxFormatString1(CString& rString, UINT nIDS, LPCTSTR lpsz1);
void AFXAPI AfxFormatString2(CString& rString, UINT nIDS, LPCTSTR lpsz1, LPCTSTR lpsz2);
// Loads a string of the layer itself (its string table), whichever module holds it.
CString AFXAPI AfxLoadLayerString(UINT nID);

#endif  // VORNA_PLATFORM_AFX_INCLUDE_AFXAPP_H
