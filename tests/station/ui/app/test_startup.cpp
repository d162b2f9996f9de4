// VORNA.exe as a newcomer starts it, from a folder with or without config.mdb: the
// login page comes up; without the database no account gets in and the exit button
// ends the program without a main window; with it the login opens the main window,
// whose exit button ends the program without a second login.
#include "DbFixture.h"

#include "account/PasswordHash.h"
#include "files/Files.h"

#include <afxwin.h>

#include <gtest/gtest.h>

#include <string>

namespace
{
const BYTE kSalt[16] = {1, 1, 2, 3, 5, 8, 13, 21, 34, 55, 89, 144, 233, 121, 98, 219};

struct Station
{
    PROCESS_INFORMATION process = {};
    CString folder;
    bool sawMainWindow = false;
    int loginWindowsSeen = 0;
    HWND lastLogin = NULL;

    // A fresh folder holding only the program with its card library (and the database
    // when given).
    explicit Station(const CString& name)
    {
        folder = GetExeDir() + L"\\" + name;
        ::CreateDirectoryW(folder, NULL);
        ::DeleteFileW(folder + L"\\config.mdb");
        ::CopyFileW(GetExeDir() + L"\\VORNA.exe", folder + L"\\VORNA.exe", FALSE);
        ::CopyFileW(GetExeDir() + L"\\KD2041.dll", folder + L"\\KD2041.dll", FALSE);
    }
    ~Station()
    {
        if (process.hProcess != NULL)
        {
            if (::WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT)
                ::TerminateProcess(process.hProcess, 1);
            ::CloseHandle(process.hProcess);
            ::CloseHandle(process.hThread);
        }
    }
    bool Start()
    {
        STARTUPINFOW startup = {sizeof(startup)};
        CString command = L"\"" + folder + L"\\VORNA.exe\"";
        return ::CreateProcessW(NULL, command.GetBuffer(), NULL, NULL, FALSE, 0, NULL, folder, &startup, &process) !=
               FALSE;
    }
    // The top-level window of the station with the title, waiting up to the time given.
    HWND WaitFor(LPCTSTR title, DWORD ms)
    {
        for (DWORD waited = 0; waited <= ms; waited += 100)
        {
            HWND found = ::FindWindowW(NULL, title);
            DWORD pid = 0;
            if (found != NULL && ::GetWindowThreadProcessId(found, &pid) && pid == process.dwProcessId &&
                ::IsWindowVisible(found))
                return found;
            ::Sleep(100);
        }
        return NULL;
    }
    bool Ended(DWORD ms) { return ::WaitForSingleObject(process.hProcess, ms) == WAIT_OBJECT_0; }
};

// The page's controls in page order: the two inputs, the check box, the two buttons.
HWND Child(HWND parent, LPCTSTR className, int nth)
{
    HWND child = NULL;
    for (int i = 0; i <= nth; ++i)
    {
        child = ::FindWindowExW(parent, child, className, NULL);
        if (child == NULL)
            return NULL;
    }
    return child;
}

HWND ButtonWithText(HWND parent, LPCTSTR text)
{
    return ::FindWindowExW(parent, NULL, L"Button", text);
}

void LogIn(HWND login, LPCTSTR account, LPCTSTR password)
{
    ::SendMessageW(Child(login, L"Edit", 0), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(account));
    ::SendMessageW(Child(login, L"Edit", 1), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(password));
    ::PostMessageW(ButtonWithText(login, L"登录"), BM_CLICK, 0, 0);
}

TEST(StationStart, WithoutDatabaseOnlyTheExitButtonLeavesTheLogin)
{
    Station station(L"startup_without_db");
    ASSERT_TRUE(station.Start());
    HWND login = station.WaitFor(L"登录", 30000);
    ASSERT_TRUE(login != NULL);
    LogIn(login, L"operator", L"anything");
    // No account can be checked: no message, no main window, the page stays.
    EXPECT_TRUE(station.WaitFor(L"测厚仪", 1500) == NULL);
    EXPECT_TRUE(::IsWindowVisible(login));
    EXPECT_TRUE(::FindWindowW(NULL, L"VORNA") == NULL); // the message boxes' caption
    ::PostMessageW(ButtonWithText(login, L"退出"), BM_CLICK, 0, 0);
    EXPECT_TRUE(station.Ended(15000));
}

TEST(StationStart, TheLoginOpensTheMainWindowWhoseExitEndsTheProgram)
{
    Station station(L"startup_with_db");
    const std::wstring database = (station.folder + L"\\config.mdb").GetString();
    dbfixture::CreateDatabaseFile(database);
    const CString hash = HashPasswordWithSalt(L"s3cret", kSalt, sizeof(kSalt), 1000);
    dbfixture::Exec(database, "insert into vrx_user (cu_id, cu_name, cu_pwd) values (1, 'operator', '" +
                                  std::string(CW2A(hash, CP_UTF8)) + "')");
    ASSERT_TRUE(station.Start());
    HWND login = station.WaitFor(L"登录", 30000);
    ASSERT_TRUE(login != NULL);
    LogIn(login, L"operator", L"s3cret");
    HWND main = station.WaitFor(L"测厚仪", 30000);
    ASSERT_TRUE(main != NULL);
    EXPECT_FALSE(::IsWindow(login));
    ::PostMessageW(::GetDlgItem(main, 1000), BM_CLICK, 0, 0);
    EXPECT_TRUE(station.Ended(15000));
    EXPECT_EQ("0", dbfixture::Scalar(database, "select count(*) from vrx_last_account where cla_auto_login=1"));
}
}
