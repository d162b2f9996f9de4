// CWinApp: the application object, its profile in the registry, and the start-up.
#include "handlemap.h"
#include "winstate.h"

#include <shlwapi.h>

#include <atomic>
#include <exception>

// Holds the application object, its settings store, the program's start-up and shut-down, and the
// message box and string helpers. AfxWinMain drives the run: AfxWinInit fills in the instance data
// and names, then come InitApplication, InitInstance and Run, and AfxWinTerm cleans up. Settings
// go to the registry once SetRegistryKey has been called and to an INI file before that, with
// m_pszRegistryKey as the switch. Message boxes end in AfxShowMessageBox, where an installed hook
// can answer in place of the system.
IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
    ON_COMMAND(ID_APP_EXIT, &CWinApp::OnAppExit)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCTSTR lpszAppName)
{
    // A NULL name is left open here; SetAppNames fills it in later from the title resource or the
    // executable's name.
    if (lpszAppName != NULL)
    {
        m_strAppName = lpszAppName;
        // The m_psz members point into the buffers of their m_str partners, so the pointer has to
        // be set again after each assignment to the string.
        m_pszAppName = m_strAppName;
    }
    // The application object is the main thread's thread object.
    m_hThread = ::GetCurrentThread();
    m_nThreadID = ::GetCurrentThreadId();
    m_bAutoDelete = FALSE;
    // Registers the object both as this thread's thread object and as the application, so it has
    // to be constructed on the main thread, before AfxWinMain looks for them.
    AfxThreadWndState().pThread = this;
    AfxSetApp(this);
}

CWinApp::~CWinApp()
{
    // Another object may have been registered since; only this one's own registration is
    // withdrawn.
    if (AfxGetApp() == this)
        AfxSetApp(NULL);
    // GetCurrentThread gives a pseudo handle that needs no closing, so it is just cleared before
    // the base destructor runs.
    m_hThread = NULL;
}

BOOL CWinApp::InitApplication() { return TRUE; }
BOOL CWinApp::InitInstance() { return TRUE; }

// When the last message fetched is WM_QUIT, its wParam is the exit code: PostQuitMessage(3) makes
// this return 3.
int CWinApp::ExitInstance() { return (int)m_msgCur.wParam; }

int CWinApp::Run()
{
    // Without a main window there is nothing to wait for.
    if (m_pMainWnd == NULL)
        ::PostQuitMessage(0);
    // The quit message above is only queued, so the base class still starts its loop and finds the
    // message waiting.
    return CWinThread::Run();
}

BOOL CWinApp::OnIdle(LONG lCount) { return CWinThread::OnIdle(lCount); }

int CWinApp::DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT)
{
    CWnd* pWnd = CWnd::GetSafeOwner(NULL, NULL);
    return AfxShowMessageBox(AfxHwndOf(pWnd), lpszPrompt, m_pszAppName, nType);
}

// Sends the main window the same WM_CLOSE as its close button, so the window can still ask the
// user or refuse.
void CWinApp::OnAppExit()
{
    if (m_pMainWnd != NULL)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

void CWinApp::OnHelp() { WinHelp(0, HELP_CONTENTS); }
// The station ships no help files: help requests have nothing to open.
void CWinApp::WinHelp(DWORD_PTR, UINT) {}
void CWinApp::HtmlHelp(DWORD_PTR, UINT) {}

// ---- Registry profile ------------------------------------------------------------------------
void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey)
{
    // Switches the profile functions from the INI file to the registry. The profile name becomes
    // the plain application name, replacing a name such as "Viewer.INI" set by SetAppNames,
    // because it now serves as a key name below the registry key.
    m_strRegistryKey = lpszRegistryKey;
    m_pszRegistryKey = m_strRegistryKey;
    m_strProfileName = m_pszAppName != NULL ? m_pszAppName : _T("");
    m_pszProfileName = m_strProfileName;
}

void CWinApp::SetRegistryKey(UINT nIDRegistryKey)
{
    CString strKey;
    strKey.LoadString(nIDRegistryKey);
    SetRegistryKey(strKey);
}

// Opens Software, the registry key and the profile name in turn under the current user, creating
// the last two when absent. Returns NULL if a step fails; otherwise the caller must close the
// handle.
HKEY CWinApp::GetAppRegistryKey()
{
    if (m_pszRegistryKey == NULL || m_pszProfileName == NULL)
        return NULL;
    HKEY hSoftKey = NULL;
    HKEY hCompanyKey = NULL;
    HKEY hAppKey = NULL;
    if (::RegOpenKeyEx(HKEY_CURRENT_USER, _T("Software"), 0, KEY_WRITE | KEY_READ, &hSoftKey) == ERROR_SUCCESS)
    {
        DWORD dw;
        if (::RegCreateKeyEx(hSoftKey, m_pszRegistryKey, 0, NULL, REG_OPTION_NON_VOLATILE, KEY_WRITE | KEY_READ, NULL,
                             &hCompanyKey, &dw) == ERROR_SUCCESS)
        {
            ::RegCreateKeyEx(hCompanyKey, m_pszProfileName, 0, NULL, REG_OPTION_NON_VOLATILE, KEY_WRITE | KEY_READ,
                             NULL, &hAppKey, &dw);
        }
    }
    // The parent handles can go already: an open registry key does not depend on the handle it was
    // opened through.
    if (hSoftKey != NULL)
        ::RegCloseKey(hSoftKey);
    if (hCompanyKey != NULL)
        ::RegCloseKey(hCompanyKey);
    return hAppKey;
}

// Returns the section's key, which the caller closes, or NULL on failure. The key is created when
// absent, so reading from a new section also creates it.
HKEY CWinApp::GetSectionKey(LPCTSTR lpszSection)
{
    HKEY hSectionKey = NULL;
    HKEY hAppKey = GetAppRegistryKey();
    if (hAppKey == NULL)
        return NULL;
    DWORD dw;
    ::RegCreateKeyEx(hAppKey, lpszSection, 0, NULL, REG_OPTION_NON_VOLATILE, KEY_WRITE | KEY_READ, NULL,
                     &hSectionKey, &dw);
    ::RegCloseKey(hAppKey);
    return hSectionKey;
}

// Without a registry key the profile is "<application name>.INI" in the Windows folder,
// as the platform's private profile functions keep it.
static CString IniFileName(LPCTSTR pszProfileName, LPCTSTR pszAppName)
{
    CString strName = pszProfileName != NULL ? pszProfileName : pszAppName;
    // Any dot counts as an extension: "Viewer" becomes "Viewer.INI", while "Viewer.INI" and
    // "Viewer.cfg" stay as they are.
    if (strName.Find(_T('.')) < 0)
        strName += _T(".INI");
    return strName;
}

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault)
{
    if (m_pszRegistryKey != NULL)
    {
        HKEY hSecKey = GetSectionKey(lpszSection);
        if (hSecKey == NULL)
            return (UINT)nDefault;
        DWORD dwValue = 0;
        DWORD dwType = 0;
        // Tells the registry how much room dwValue has. A longer value makes the query fail, and
        // the default is returned.
        DWORD dwCount = sizeof(DWORD);
        LONG lResult = ::RegQueryValueEx(hSecKey, lpszEntry, NULL, &dwType, (LPBYTE)&dwValue, &dwCount);
        ::RegCloseKey(hSecKey);
        // A value of another type, such as a text of digits, is not converted but counts as
        // absent.
        if (lResult == ERROR_SUCCESS && dwType == REG_DWORD)
            return (UINT)dwValue;
        return (UINT)nDefault;
    }
    return ::GetPrivateProfileInt(lpszSection, lpszEntry, nDefault, IniFileName(m_pszProfileName, m_pszAppName));
}

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault)
{
    if (m_pszRegistryKey != NULL)
    {
        HKEY hSecKey = GetSectionKey(lpszSection);
        if (hSecKey == NULL)
            return lpszDefault;
        CString strValue;
        DWORD dwType = 0;
        DWORD dwCount = 0;
        // The first query passes no buffer and only fetches the type and the size in bytes.
        LONG lResult = ::RegQueryValueEx(hSecKey, lpszEntry, NULL, &dwType, NULL, &dwCount);
        if (lResult == ERROR_SUCCESS && dwType == REG_SZ)
        {
            // The stored size normally includes the terminator. In a Unicode build "abc" takes 8
            // bytes, so nChars is 4 and the buffer gets 5 characters. The zero written at index 4
            // covers data stored without a terminator, and ReleaseBuffer then finds the real
            // length, 3.
            int nChars = (int)(dwCount / sizeof(TCHAR));
            lResult = ::RegQueryValueEx(hSecKey, lpszEntry, NULL, &dwType,
                                        (LPBYTE)strValue.GetBuffer(nChars + 1), &dwCount);
            strValue.GetBuffer()[nChars] = 0;
            strValue.ReleaseBuffer();
        }
        ::RegCloseKey(hSecKey);
        // Tests the second query as well: if the value has grown in between, that query fails and
        // the default is returned.
        if (lResult == ERROR_SUCCESS && dwType == REG_SZ)
            return strValue;
        return lpszDefault;
    }
    if (lpszDefault == NULL)
        lpszDefault = _T("");
    // In the INI file a value can have up to 4095 characters plus the terminator; longer ones are
    // cut.
    TCHAR szValue[4096];
    ::GetPrivateProfileString(lpszSection, lpszEntry, lpszDefault, szValue, 4096,
                              IniFileName(m_pszProfileName, m_pszAppName));
    return szValue;
}

// On TRUE the caller owns *ppData and frees it with delete[]. On FALSE the pointer is NULL and the
// count 0.
BOOL CWinApp::GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE* ppData, UINT* pBytes)
{
    *ppData = NULL;
    *pBytes = 0;
    if (m_pszRegistryKey == NULL)
        return FALSE; // binary values live in the registry only
    HKEY hSecKey = GetSectionKey(lpszSection);
    if (hSecKey == NULL)
        return FALSE;
    DWORD dwType = 0;
    DWORD dwCount = 0;
    LONG lResult = ::RegQueryValueEx(hSecKey, lpszEntry, NULL, &dwType, NULL, &dwCount);
    // An empty value still gets a one-byte buffer, so success gives a non-NULL pointer even with a
    // count of 0.
    if (lResult == ERROR_SUCCESS && dwType == REG_BINARY)
    {
        *ppData = new BYTE[dwCount > 0 ? dwCount : 1];
        lResult = ::RegQueryValueEx(hSecKey, lpszEntry, NULL, &dwType, *ppData, &dwCount);
    }
    ::RegCloseKey(hSecKey);
    if (lResult == ERROR_SUCCESS && dwType == REG_BINARY)
    {
        *pBytes = dwCount;
        return TRUE;
    }
    // Covers a second query that failed after the allocation; if nothing was allocated the pointer
    // is NULL and delete[] does nothing.
    delete[] *ppData;
    *ppData = NULL;
    return FALSE;
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue)
{
    if (m_pszRegistryKey != NULL)
    {
        HKEY hSecKey = GetSectionKey(lpszSection);
        if (hSecKey == NULL)
            return FALSE;
        // Negative numbers survive the round trip: -1 is stored as 0xFFFFFFFF, and GetProfileInt's
        // result cast back to int is -1 again.
        DWORD dwValue = (DWORD)nValue;
        LONG lResult = ::RegSetValueEx(hSecKey, lpszEntry, 0, REG_DWORD, (LPBYTE)&dwValue, sizeof(dwValue));
        ::RegCloseKey(hSecKey);
        return lResult == ERROR_SUCCESS;
    }
    CString strValue;
    strValue.Format(_T("%d"), nValue);
    return ::WritePrivateProfileString(lpszSection, lpszEntry, strValue, IniFileName(m_pszProfileName, m_pszAppName));
}

BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue)
{
    if (m_pszRegistryKey != NULL)
    {
        LONG lResult;
        if (lpszEntry == NULL)
        {
            // A NULL entry deletes the section.
            HKEY hAppKey = GetAppRegistryKey();
            if (hAppKey == NULL)
                return FALSE;
            lResult = ::SHDeleteKey(hAppKey, lpszSection);
            ::RegCloseKey(hAppKey);
            return lResult == ERROR_SUCCESS;
        }
        HKEY hSecKey = GetSectionKey(lpszSection);
        if (hSecKey == NULL)
            return FALSE;
        // A NULL value removes the entry; if the entry does not exist the deletion fails and the
        // result is FALSE. Otherwise the size is in bytes with the terminator: "abc" in a Unicode
        // build is (3 + 1) * 2 = 8.
        if (lpszValue == NULL)
            lResult = ::RegDeleteValue(hSecKey, lpszEntry);
        else
            lResult = ::RegSetValueEx(hSecKey, lpszEntry, 0, REG_SZ, (const BYTE*)lpszValue,
                                      (DWORD)((lstrlen(lpszValue) + 1) * sizeof(TCHAR)));
        ::RegCloseKey(hSecKey);
        return lResult == ERROR_SUCCESS;
    }
    return ::WritePrivateProfileString(lpszSection, lpszEntry, lpszValue, IniFileName(m_pszProfileName, m_pszAppName));
}

BOOL CWinApp::WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes)
{
    if (m_pszRegistryKey == NULL)
        return FALSE;
    HKEY hSecKey = GetSectionKey(lpszSection);
    if (hSecKey == NULL)
        return FALSE;
    LONG lResult = ::RegSetValueEx(hSecKey, lpszEntry, 0, REG_BINARY, pData, nBytes);
    ::RegCloseKey(hSecKey);
    return lResult == ERROR_SUCCESS;
}

BOOL CWinApp::DelRegTree(HKEY hParentKey, const CString& strKeyName)
{
    // SHDeleteKey removes the key with everything below it, whereas RegDeleteKey refuses a key
    // that still has subkeys.
    return ::SHDeleteKey(hParentKey, strKeyName) == ERROR_SUCCESS;
}

// ---- Start-up ---------------------------------------------------------------------------------------
BOOL AFXAPI AfxWinInit(HINSTANCE hInstance, HINSTANCE, LPTSTR lpCmdLine, int nCmdShow)
{
    AfxSetInstanceHandle(hInstance);
    CWinApp* pApp = AfxGetApp();
    if (pApp != NULL)
    {
        pApp->m_hInstance = hInstance;
        pApp->m_lpCmdLine = lpCmdLine;
        pApp->m_nCmdShow = nCmdShow;
        // Must follow the assignment of m_hInstance, which SetAppNames uses to find the
        // executable's path.
        pApp->SetAppNames();
    }
    return TRUE;
}

// Derives the names from the module's path and fills only those still NULL, so a name set earlier
// is kept. The executable name is the exception and is always replaced.
void CWinApp::SetAppNames()
{
    TCHAR szPath[MAX_PATH] = {0};
    ::GetModuleFileName(m_hInstance, szPath, MAX_PATH);
    CString strPath = szPath;
    int nSlash = strPath.ReverseFind(_T('\\'));
    // Without a backslash nSlash is -1 and Mid(0) takes the whole path.
    CString strFile = strPath.Mid(nSlash + 1);
    int nDot = strFile.ReverseFind(_T('.'));
    m_strExeName = nDot >= 0 ? strFile.Left(nDot) : strFile;
    m_pszExeName = m_strExeName;
    if (m_pszAppName == NULL)
    {
        CString strTitle;
        if (!strTitle.LoadString(AFX_IDS_APP_TITLE) || strTitle.IsEmpty())
            strTitle = m_strExeName;
        m_strAppName = strTitle;
        m_pszAppName = m_strAppName;
    }
    if (m_pszHelpFilePath == NULL)
    {
        // Cuts the extension off the full path. For "C:\App\View.exe" the path has 15 characters,
        // the file name 8 and nDot is 4, so Left(15 - 4) gives "C:\App\View" and the result is
        // "C:\App\View.HLP".
        m_strHelpFilePath = strPath.Left(strPath.GetLength() - (nDot >= 0 ? strFile.GetLength() - nDot : 0)) + _T(".HLP");
        m_pszHelpFilePath = m_strHelpFilePath;
    }
    if (m_pszProfileName == NULL)
    {
        m_strProfileName = m_strExeName + _T(".INI");
        m_pszProfileName = m_strProfileName;
    }
}

void AFXAPI AfxWinTerm()
{
    AfxSweepTempMaps();
    // The application's thread ends here: its OLE goes now, not in the static clean-up.
    AfxOleTermThread();
}

int AFXAPI AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow)
{
    // Also the exit code when an exception ends the run before a value is assigned.
    int nReturnCode = -1;
    // The start-up is a boundary like a window procedure: nothing unwinds out of it.
    try
    {
        CWinThread* pThread = AfxGetThread();
        CWinApp* pApp = AfxGetApp();
        if (!AfxWinInit(hInstance, hPrevInstance, lpCmdLine, nCmdShow) || pApp == NULL || pThread == NULL)
            return nReturnCode;
        if (!pApp->InitApplication())
        {
            AfxWinTerm();
            return nReturnCode;
        }
        if (!pThread->InitInstance())
        {
            // The program ends without a message loop.
            if (pThread->m_pMainWnd != NULL && pThread->m_pMainWnd->m_hWnd != NULL)
                pThread->m_pMainWnd->DestroyWindow();
            nReturnCode = pThread->ExitInstance();
        }
        else
        {
            nReturnCode = pThread->Run();
        }
    }
    catch (CException* e)
    {
        TCHAR szText[512] = {0};
        // GetErrorMessage can decline to give a text, and then no box appears. The NULL caption
        // becomes the application name in AfxShowMessageBox.
        if (e->GetErrorMessage(szText, 512))
            AfxShowMessageBox(NULL, szText, NULL, MB_ICONSTOP);
        e->Delete();
    }
    catch (const std::exception& e)
    {
        AfxReportUnknownException("start-up", e.what());
    }
    catch (...)
    {
        AfxReportUnknownException("start-up", "unknown exception");
    }
    AfxWinTerm();
    return nReturnCode;
}

void AFXAPI AfxEnableControlContainer(void*) {}

// ---- Message boxes ------------------------------------------------------------------------------------
namespace
{
std::atomic<AFX_MESSAGEBOX_HOOK> g_pfnMessageBoxHook{NULL};
}

// Returns the previous hook so that the caller can put it back; NULL restores the system's message
// box.
AFX_MESSAGEBOX_HOOK AFXAPI AfxSetMessageBoxHook(AFX_MESSAGEBOX_HOOK pfnHook) { return g_pfnMessageBoxHook.exchange(pfnHook); }

int AFXAPI AfxShowMessageBox(HWND hWndOwner, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    if (lpszCaption == NULL)
    {
        CWinApp* pApp = AfxGetApp();
        lpszCaption = pApp != NULL ? pApp->m_pszAppName : NULL;
    }
    // Read once into a local, so the test and the call use the same hook even if another thread
    // replaces it in between.
    AFX_MESSAGEBOX_HOOK pfnHook = g_pfnMessageBoxHook.load();
    if (pfnHook != NULL)
        return pfnHook(hWndOwner, lpszText, lpszCaption, nType);
    return ::MessageBox(hWndOwner, lpszText, lpszCaption, nType);
}

int AFXAPI AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT nIDHelp)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp != NULL)
        return pApp->DoMessageBox(lpszText, nType, nIDHelp);
    CWnd* pOwner = CWnd::GetSafeOwner(NULL, NULL);
    return AfxShowMessageBox(AfxHwndOf(pOwner), lpszText, NULL, nType);
}

int AFXAPI AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    CString strPrompt = AfxLoadLayerString(nIDPrompt);
    // -1 means that no help id was given, and the prompt's own id is used: prompt 100 gets help id
    // 100.
    if (nIDHelp == (UINT)-1)
        nIDHelp = nIDPrompt;
    return AfxMessageBox(strPrompt, nType, nIDHelp);
}

CString AFXAPI AfxLoadLayerString(UINT nID)
{
    CString str;
    // Looks in the current resource module first and then in the executable itself. An empty
    // string counts as missing, and if neither module has one the result is empty.
    if (!str.LoadString(AfxGetResourceHandle(), nID) || str.IsEmpty())
        str.LoadString(::GetModuleHandle(NULL), nID);
    return str;
}

void AFXAPI AfxFormatString1(CString& rString, UINT nIDS, LPCTSTR lpsz1)
{
    rString = AfxLoadLayerString(nIDS);
    rString.Replace(_T("%1"), lpsz1);
}

// Fills both placeholders of the loaded text: "%1 of %2" with "3" and "7" gives "3 of 7".
void AFXAPI AfxFormatString2(CString& rString, UINT nIDS, LPCTSTR lpsz1, LPCTSTR lpsz2)
{
    rString = AfxLoadLayerString(nIDS);
    rString.Replace(_T("%1"), lpsz1);
    rString.Replace(_T("%2"), lpsz2);
}
