/*
 * Gives the dialog tests a shared database, recorded message boxes, simulated clicks and a way to
 * act inside a modal dialog. The database is created on first use and opened as the station's own
 * connection, while the SQL of the tests goes through the fixture by path. The message box hook
 * and the modal step both pass through static variables, so only one of each can be active at a
 * time.
 */
#include "dialog_support.h"

#include "DbFixture.h"
#include "database/AdoDatabase.h"
#include "files/Files.h"

#include <gtest/gtest.h>

#include <cstdlib>

std::string Utf8(const CString& text)
{
    // The first call only measures. The length is passed explicitly, so no terminating zero is
    // counted.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.GetString(), text.GetLength(), NULL, 0, NULL, NULL);
    std::string out(static_cast<size_t>(size), '\0');
    if (size > 0)
        WideCharToMultiByte(CP_UTF8, 0, text.GetString(), text.GetLength(), &out[0], size, NULL, NULL);
    return out;
}

void PrintTo(const CString& text, std::ostream* out)
{
    *out << '"' << Utf8(text) << '"';
}

TestDatabase& TestDatabase::Get()
{
    static TestDatabase database;
    return database;
}

TestDatabase::TestDatabase()
{
    m_path = (GetExeDir() + L"\\test_station_dialogs_setup.mdb").GetString();
    dbfixture::CreateDatabaseFile(m_path);
    if (!UDataBase::GetInstance()->Open(dbfixture::ConnectionString(m_path).c_str()))
        ADD_FAILURE() << "the station cannot open the test database";
}

void TestDatabase::Clear()
{
    // Clearing sqlite_sequence restarts the automatic ids, so each test can count on the same
    // numbers.
    Exec("delete from vrx_task; delete from vrx_probe; delete from vrx_calibration;"
         "delete from vrx_calibration_test; delete from vrx_material;"
         "delete from sqlite_sequence;");
}

void TestDatabase::Exec(const std::string& sql)
{
    dbfixture::Exec(m_path, sql);
}

std::string TestDatabase::Scalar(const std::string& sql)
{
    return dbfixture::Scalar(m_path, sql);
}

long long TestDatabase::Count(const std::string& table, const std::string& where)
{
    return std::atoll(Scalar("select count(*) from " + table + (where.empty() ? "" : " where " + where)).c_str());
}

MessageBoxes* MessageBoxes::s_current = nullptr;

MessageBoxes::MessageBoxes(int answer) : m_previous(AfxSetMessageBoxHook(&MessageBoxes::Hook)), m_answer(answer)
{
    s_current = this;
}

MessageBoxes::~MessageBoxes()
{
    AfxSetMessageBoxHook(m_previous);
    s_current = nullptr;
}

int AFXAPI MessageBoxes::Hook(HWND, LPCTSTR text, LPCTSTR, UINT)
{
    // Answers OK without recording when no recorder is active.
    if (s_current == nullptr)
        return IDOK;
    s_current->texts.push_back(text);
    return s_current->m_answer;
}

void Click(CWnd& dialog, int id)
{
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog.m_hWnd, id)));
}

namespace
{
const wchar_t* s_caption = nullptr;
const std::function<void(HWND)>* s_step = nullptr;

void CALLBACK StepTimer(HWND, UINT, UINT_PTR id, DWORD)
{
    HWND dialog = ::FindWindowW(L"#32770", s_caption);
    if (dialog == NULL || s_step == nullptr)
        return;
    ::KillTimer(NULL, id);
    // Cleared before the call, so that a nested message loop in the step cannot start it again,
    // and WhileModal can tell that it ran.
    const std::function<void(HWND)>* step = s_step;
    s_step = nullptr;
    (*step)(dialog);
}
}

void WhileModal(const wchar_t* caption, const std::function<void(HWND)>& step, const std::function<void()>& run)
{
    s_caption = caption;
    s_step = &step;
    const UINT_PTR timer = ::SetTimer(NULL, 0, 50, &StepTimer);
    run();
    // Still set means that no window with the caption was found during the run; the timer is then
    // stopped here.
    if (s_step != nullptr)
    {
        ::KillTimer(NULL, timer);
        s_step = nullptr;
        ADD_FAILURE() << "the dialog never came up";
    }
}
