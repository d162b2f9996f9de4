/*
 * Supplies the shell tests with a shared database, a message box recorder, scripted idle steps and
 * access to the fake card. The database is created and opened on the first call of Database(),
 * which Exec and Scalar go through, so a test needs no separate set-up call. The recorder works
 * through a file-wide pointer that is valid only during its lifetime.
 */
#include "ui_fixture.h"

#include "DbFixture.h"
#include "database/AdoDatabase.h"

#include <gtest/gtest.h>
#include <gdiplus.h>

namespace uitest
{
namespace
{
std::vector<CString>* g_texts = nullptr;

int AFXAPI RecordBox(HWND, LPCTSTR text, LPCTSTR, UINT)
{
    if (g_texts != nullptr)
        g_texts->push_back(text);
    return IDOK;
}
}

const std::wstring& Database()
{
    // The static initialiser runs once. A failed open is reported as a test failure, yet the path
    // is kept and later calls do not retry.
    static const std::wstring path = [] {
        const std::wstring created = dbfixture::CreateDatabase(L"test_station_ui.mdb");
        if (!UDataBase::GetInstance()->Open(dbfixture::ConnectionString(created).c_str()))
            ADD_FAILURE() << "the station cannot open the fixture database";
        return created;
    }();
    return path;
}

void Exec(const std::string& sql)
{
    dbfixture::Exec(Database(), sql);
}

std::string Scalar(const std::string& sql)
{
    return dbfixture::Scalar(Database(), sql);
}

void ClearTables()
{
    for (const char* table : {"vrx_user", "vrx_last_account", "vrx_task", "vrx_probe"})
        Exec(std::string("delete from ") + table);
}

MessageBoxes::MessageBoxes()
{
    // The pointer is set before the hook goes in and cleared after it comes out, so the hook never
    // lacks a target.
    g_texts = &texts;
    AfxSetMessageBoxHook(&RecordBox);
}

MessageBoxes::~MessageBoxes()
{
    AfxSetMessageBoxHook(NULL);
    g_texts = nullptr;
}

bool Steps::Run()
{
    // The index moves on before the step runs, so a step that pumps messages itself cannot start
    // itself again. Three steps answer true, true, false.
    if (next < steps.size())
        steps[next++]();
    return next < steps.size();
}

void StartGdiplus()
{
    static ULONG_PTR token = [] {
        ULONG_PTR t = 0;
        Gdiplus::GdiplusStartupInput input;
        Gdiplus::GdiplusStartup(&t, &input, NULL);
        return t;
    }();
    (void)token;
}

// GetModuleHandleW finds a library that is already loaded and adds no reference, so nothing is
// freed later. Both functions are looked up by ordinal.
FakeCard::FakeCard()
    : m_module(::GetModuleHandleW(L"KD2041.dll")),
      m_reset(reinterpret_cast<ResetFn>(::GetProcAddress(m_module, MAKEINTRESOURCEA(30)))),
      m_output(reinterpret_cast<OutputFn>(::GetProcAddress(m_module, MAKEINTRESOURCEA(31))))
{
}

void FakeCard::reset(int openAnswer)
{
    m_reset(openAnswer);
}

std::vector<FakeCard::Call> FakeCard::Calls(int* closed)
{
    std::vector<Call> calls;
    int closes = 0, h = 0, c = 0, v = 0;
    // This first call serves to learn the number of records; the loop then fetches them one by
    // one.
    const int n = m_output(0, &h, &c, &v, &closes);
    for (int i = 0; i < n; ++i)
    {
        m_output(i, &h, &c, &v, &closes);
        calls.push_back({h, c, v});
    }
    if (closed)
        *closed = closes;
    return calls;
}
}
