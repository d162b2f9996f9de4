// A toolkit application under a test registry key, with its hooks recorded, and raw
// registry helpers that read and write values without the settings store.
#ifndef VORNA_TESTS_TOOLKIT_FOUNDATION_APP_APP_FIXTURE_H
#define VORNA_TESTS_TOOLKIT_FOUNDATION_APP_APP_FIXTURE_H

#include <gtest/gtest.h>

#include "QVTPGlobalData.h"
#include "QVTPRegistry.h"
#include "QVTPToolbarCustomize.h"
#include "QVTPWinApp.h"

#include <memory>
#include <vector>

// The application's whole key, and the workspace section below it.
#define TEST_APP_ROOT _T("SOFTWARE\\VORNA-Tests\\VornaAppTest")
#define TEST_SECTION TEST_APP_ROOT _T("\\QVTWorkspace\\")
// The pinned lists live beneath the version key (the store opens relative to it).
#define TEST_VERSION_KEY TEST_SECTION _T("QVTControlBarVersion\\")
#define TEST_PINNED_KEY TEST_VERSION_KEY TEST_SECTION _T("Pinned\\")
#define TEST_PLACEMENT_KEY TEST_SECTION _T("WindowPlacement\\")

class TestApp : public CQVTPWinApp
{
public:
    TestApp() : CQVTPWinApp(_T("VornaAppTest")) {}

    void OnBeforeLoadState() override
    {
        m_nBeforeLoad++;
        m_nVersionBeforeLoad = GetStateVersion();
    }
    void OnAfterLoadState() override
    {
        m_nAfterLoad++;
        m_nVersionAfterLoadHook = GetStateVersion();
    }
    void OnBeforeSaveState() override
    {
        CQVTPWinApp::OnBeforeSaveState();
        m_nBeforeSave++;
    }
    void OnAfterSaveState() override { m_nAfterSave++; }
    void OnBeforeApplyVisualTheme(CQVTPThemeTabSettings& settings, CWnd* pWnd) override
    {
        m_settingsSeen = settings;
        m_pThemeWndSeen = pWnd;
    }
    void OnBeforeShowCustomize(CQVTPToolbarCustomize* pSheet) override
    {
        m_nSheetsShown++;
        m_uiSheetFlags = pSheet->m_uiFlags;
        m_bSheetUserToolbars = pSheet->m_bUserToolbars;
        m_pSheetFrame = pSheet->m_pParentFrame;
    }

    int m_nBeforeLoad = 0, m_nAfterLoad = 0, m_nBeforeSave = 0, m_nAfterSave = 0;
    int m_nVersionBeforeLoad = 0, m_nVersionAfterLoadHook = 0;
    CQVTPThemeTabSettings m_settingsSeen;
    CWnd* m_pThemeWndSeen = NULL;
    int m_nSheetsShown = 0;
    UINT m_uiSheetFlags = 0;
    BOOL m_bSheetUserToolbars = FALSE;
    CFrameWnd* m_pSheetFrame = NULL;
};

namespace apptest {

// The helpers take the store's paths, which end with a backslash.
inline CString Trim(LPCTSTR path)
{
    CString s = path;
    s.TrimRight(_T('\\'));
    return s;
}

inline void DeleteTree(LPCTSTR path)
{
    CQVTPRegistry reg;
    reg.DeleteKey(path);
}

inline bool KeyExists(LPCTSTR path)
{
    HKEY hKey;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, Trim(path), 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return false;
    RegCloseKey(hKey);
    return true;
}

inline void PutValue(LPCTSTR path, LPCTSTR name, DWORD type, const void* data, DWORD cb)
{
    HKEY hKey;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, Trim(path), 0, NULL, 0, KEY_ALL_ACCESS, NULL, &hKey, NULL),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExW(hKey, name, 0, type, (const BYTE*)data, cb), ERROR_SUCCESS);
    RegCloseKey(hKey);
}

inline void PutDWord(LPCTSTR path, LPCTSTR name, DWORD value)
{
    PutValue(path, name, REG_DWORD, &value, sizeof(value));
}

inline void PutBinary(LPCTSTR path, LPCTSTR name, const std::vector<BYTE>& bytes)
{
    PutValue(path, name, REG_BINARY, bytes.data(), (DWORD)bytes.size());
}

// The value's bytes (empty when it is missing) and its type.
inline std::vector<BYTE> GetRaw(LPCTSTR path, LPCTSTR name, DWORD* pType = NULL)
{
    std::vector<BYTE> data;
    HKEY hKey;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, Trim(path), 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return data;
    DWORD cb = 0, type = 0;
    if (RegQueryValueExW(hKey, name, NULL, &type, NULL, &cb) == ERROR_SUCCESS)
    {
        data.resize(cb);
        RegQueryValueExW(hKey, name, NULL, &type, data.data(), &cb);
    }
    RegCloseKey(hKey);
    if (pType)
        *pType = type;
    return data;
}

inline std::vector<BYTE> DWordBytes(DWORD v)
{
    return {BYTE(v), BYTE(v >> 8), BYTE(v >> 16), BYTE(v >> 24)};
}

} // namespace apptest

// Each test gets a fresh application (and so a fresh workspace) over an empty key.
class AppTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        apptest::DeleteTree(TEST_APP_ROOT);
        m_app.reset(new TestApp);
        m_app->SetRegistryKey(_T("VORNA-Tests"));
    }
    void TearDown() override
    {
        m_app.reset();
        apptest::DeleteTree(TEST_APP_ROOT);
    }

    std::unique_ptr<TestApp> m_app;
};

#endif  // VORNA_TESTS_TOOLKIT_FOUNDATION_APP_APP_FIXTURE_H
