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
}
