// The application object: start-up glue, registry profile, threads and idle updates.
#include "testutil.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{
// Records the order of the start-up calls. The distinct results 5 and 9 show whose return value
// AfxWinMain passes on.
class StartupApp : public CWinApp
{
public:
    StartupApp() : CWinApp(_T("VornaAfxWinTest")) {}
    std::vector<std::string> calls;
    BOOL bInitResult = FALSE;

    BOOL InitInstance() override
    {
        calls.push_back("InitInstance");
        return bInitResult;
    }
    int ExitInstance() override
    {
        calls.push_back("ExitInstance");
        return 5;
    }
    // Returns at once instead of running a message loop. The base version is also what would call
    // ExitInstance, so that name is missing from the second list.
    int Run() override
    {
        calls.push_back("Run");
        return 9;
    }
};
}

TEST(Application, InitInstanceFalseEndsWithoutAMessageLoop)
{
    StartupApp app;
    // Constructing the object is enough to make it the current application and thread.
    EXPECT_EQ(&app, AfxGetApp());
    EXPECT_EQ(&app, AfxGetThread());
    // A writable array, because the command line parameter is not const.
    TCHAR szCmdLine[] = _T("/x");
    EXPECT_EQ(5, AfxWinMain(::GetModuleHandle(NULL), NULL, szCmdLine, SW_SHOW));
    EXPECT_EQ((std::vector<std::string>{"InitInstance", "ExitInstance"}), app.calls);
    EXPECT_STREQ(_T("/x"), app.m_lpCmdLine);

    // Emptied so that the second run is compared by itself.
    app.calls.clear();
    app.bInitResult = TRUE;
    EXPECT_EQ(9, AfxWinMain(::GetModuleHandle(NULL), NULL, szCmdLine, SW_SHOW));
    EXPECT_EQ((std::vector<std::string>{"InitInstance", "Run"}), app.calls);
}

TEST(Application, AppObjectLeavesWithItsDestructor)
{
    {
        StartupApp app;
        EXPECT_EQ(&app, AfxGetApp());
    }
    // The tests here build an application object of their own, so the pointers must be cleared for
    // the next one.
    EXPECT_EQ(nullptr, AfxGetApp());
    EXPECT_EQ(nullptr, AfxGetThread());
}

TEST(Application, ProfileLivesUnderTheRegistryKey)
{
    StartupApp app;
    // Sends the profile to the registry instead of an INI file, so it has to come before the first
    // read or write.
    app.SetRegistryKey(_T("VORNA Tests"));
    EXPECT_STREQ(_T("VornaAfxWinTest"), app.m_pszProfileName);
    app.WriteProfileString(_T("Settings"), NULL, NULL); // start from an empty section

    EXPECT_EQ(17u, app.GetProfileInt(_T("Settings"), _T("Count"), 17));
    EXPECT_EQ(CString(_T("none")), app.GetProfileString(_T("Settings"), _T("Name"), _T("none")));
    EXPECT_TRUE(app.WriteProfileInt(_T("Settings"), _T("Count"), -3));
    EXPECT_TRUE(app.WriteProfileString(_T("Settings"), _T("Name"), _T("测厚仪")));
    // The zero in the middle shows that the length counts and not a terminator.
    BYTE data[] = {1, 2, 3, 0, 5};
    EXPECT_TRUE(app.WriteProfileBinary(_T("Settings"), _T("Blob"), data, sizeof(data)));

    // The value is stored as 32 bits and returned unsigned, so -3 reads back as 4294967293 with
    // the same bits.
    EXPECT_EQ((UINT)-3, app.GetProfileInt(_T("Settings"), _T("Count"), 0));
    EXPECT_EQ(CString(_T("测厚仪")), app.GetProfileString(_T("Settings"), _T("Name")));
    LPBYTE pData = NULL;
    UINT nBytes = 0;
    ASSERT_TRUE(app.GetProfileBinary(_T("Settings"), _T("Blob"), &pData, &nBytes));
    EXPECT_EQ(sizeof(data), nBytes);
    EXPECT_EQ(0, memcmp(data, pData, nBytes));
    // GetProfileBinary allocates the buffer with new[] and leaves it to the caller.
    delete[] pData;

    HKEY hKey = NULL;
    EXPECT_EQ(ERROR_SUCCESS, ::RegOpenKeyEx(HKEY_CURRENT_USER, _T("Software\\VORNA Tests\\VornaAfxWinTest\\Settings"), 0,
                                            KEY_READ, &hKey));
    ::RegCloseKey(hKey);
    // A null entry removes the whole section, so Count falls back to the default 17 and the test
    // leaves no values behind.
    EXPECT_TRUE(app.WriteProfileString(_T("Settings"), NULL, NULL));
    EXPECT_EQ(17u, app.GetProfileInt(_T("Settings"), _T("Count"), 17));
}

namespace
{
UINT AFX_CDECL ThrowingWorker(LPVOID) { throw std::runtime_error("worker failed"); }
UINT AFX_CDECL LibraryThrowingWorker(LPVOID) { AfxThrowNotSupportedException(); }
UINT AFX_CDECL CountingWorker(LPVOID pParam)
{
    ++*static_cast<int*>(pParam);
    return 3;
}

// Runs a worker and returns its exit code. It starts suspended so that m_bAutoDelete can be
// cleared before the thread runs; otherwise the object could delete itself while its handle is
// still needed here. In exchange, this function deletes it.
DWORD RunToEnd(AFX_THREADPROC pfn, LPVOID pParam)
{
    CWinThread* pThread = AfxBeginThread(pfn, pParam, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    pThread->m_bAutoDelete = FALSE;
    pThread->ResumeThread();
    ::WaitForSingleObject(pThread->m_hThread, 10000);
    DWORD dwExit = 0;
    ::GetExitCodeThread(pThread->m_hThread, &dwExit);
    delete pThread;
    return dwExit;
}
}

TEST(Application, WorkerThreadsStopExceptionsAtTheirBoundary)
{
    int nCount = 0;
    EXPECT_EQ(3u, RunToEnd(CountingWorker, &nCount));
    EXPECT_EQ(1, nCount);
    // An escaping exception would end the process; it becomes exit code -1 instead. The two
    // workers cover a standard exception and one of the library's own.
    EXPECT_EQ((DWORD)-1, RunToEnd(ThrowingWorker, NULL));
    EXPECT_EQ((DWORD)-1, RunToEnd(LibraryThrowingWorker, NULL));
}

namespace
{
// Counts the idle update messages that reach a child of the main window.
class IdleChild : public CWnd
{
public:
    int nIdleUpdates = 0;

protected:
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM, LPARAM)
    {
        nIdleUpdates++;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(IdleChild, CWnd)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &IdleChild::OnIdleUpdateCmdUI)
END_MESSAGE_MAP()
}

TEST(Application, IdleTimeUpdatesTheMainWindowsTree)
{
    StartupApp app;
    TestFrame frame(false);
    IdleChild child;
    ASSERT_TRUE(child.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 5, 5), &frame, 1));
    app.m_pMainWnd = &frame;
    EXPECT_EQ(&frame, AfxGetMainWnd());
    // A true result asks for another idle pass, even with the window hidden.
    EXPECT_TRUE(app.OnIdle(0));
    EXPECT_EQ(0, child.nIdleUpdates); // the main window is hidden: nothing to update
    // Shows the frame without activating it, so the test does not take the focus.
    frame.ShowWindow(SW_SHOWNA);
    app.OnIdle(0);
    EXPECT_EQ(1, child.nIdleUpdates);
    EXPECT_FALSE(app.OnIdle(1)); // the second pass sweeps and ends idle time
    // The frame is declared after the application and destroyed before it, so the pointer is
    // cleared while both still exist.
    app.m_pMainWnd = NULL;
    frame.ShowWindow(SW_HIDE);
}

namespace
{
// A window that counts the colour and setting changes it is told of, through the base
// handlers, as a bar or control of the toolkit does before its own work.
class ChangeListener : public CWnd
{
public:
    int nColourChanges = 0;
    int nSettingChanges = 0;
    CString strLastSection;

protected:
    afx_msg void OnSysColorChange()
    {
        nColourChanges++;
        CWnd::OnSysColorChange();
    }
    afx_msg void OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
    {
        nSettingChanges++;
        // The section may be null, and the text is copied because the pointer need not outlive the
        // message.
        strLastSection = lpszSection != NULL ? lpszSection : _T("");
        CWnd::OnSettingChange(uFlags, lpszSection);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ChangeListener, CWnd)
    ON_WM_SYSCOLORCHANGE()
    ON_WM_SETTINGCHANGE()
END_MESSAGE_MAP()
}

// The system sends colour and setting changes to top-level windows only; every window
// inside one hears of them once, however deep it sits.
TEST(Application, TopLevelWindowsPassColourAndSettingChangesInward)
{
    TestFrame frame(false);
    ChangeListener child, grandchild;
    ASSERT_TRUE(child.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), &frame, 1));
    // Sits two levels below the frame, so it hears of a change only if the message goes deeper
    // than direct children.
    ASSERT_TRUE(grandchild.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 5, 5), &child, 2));

    frame.SendMessage(WM_SYSCOLORCHANGE, 0, 0);
    EXPECT_EQ(1, child.nColourChanges);
    // Exactly one: if the child passed the message on as well, the grandchild would count two, one
    // from the frame and one from its parent.
    EXPECT_EQ(1, grandchild.nColourChanges);

    // SendMessage returns after the handlers have run, so the counters can be read right away.
    frame.SendMessage(WM_SETTINGCHANGE, SPI_SETNONCLIENTMETRICS, reinterpret_cast<LPARAM>(_T("WindowMetrics")));
    EXPECT_EQ(1, child.nSettingChanges);
    EXPECT_EQ(1, grandchild.nSettingChanges);
    EXPECT_EQ(CString(_T("WindowMetrics")), grandchild.strLastSection);

    // A child told directly does not tell its own children again.
    child.SendMessage(WM_SYSCOLORCHANGE, 0, 0);
    EXPECT_EQ(2, child.nColourChanges);
    EXPECT_EQ(1, grandchild.nColourChanges);
}
