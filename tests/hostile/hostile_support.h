// What the campaigns of test_hostile share: the check of a campaign's report, a memory bitmap
// to paint loaded objects into, a settings tree saved once and put back between inputs, and
// an environment variable set for one test.
#ifndef VORNA_TESTS_HOSTILE_HOSTILE_SUPPORT_H
#define VORNA_TESTS_HOSTILE_HOSTILE_SUPPORT_H

#include <afxwin.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "QVTPRegistry.h"
#include "hostile_harness.h"

namespace hostile
{
// An environment variable set for one test and put back after it.
class ScopedEnv
{
public:
    ScopedEnv(LPCWSTR name, LPCWSTR value) : m_name(name)
    {
        wchar_t old[1024];
        const DWORD n = ::GetEnvironmentVariableW(name, old, 1024);
        m_had = n > 0 && n < 1024;
        if (m_had)
            m_old = old;
        Set(value);
    }
    ~ScopedEnv() { Set(m_had ? m_old.c_str() : NULL); }

private:
    void Set(LPCWSTR value)
    {
        ::SetEnvironmentVariableW(m_name.c_str(), value);
        _wputenv_s(m_name.c_str(), value != NULL ? value : L"");
    }
    std::wstring m_name, m_old;
    bool m_had = false;
};

// Each finding of a campaign fails the test it ran in.
inline void ExpectClean(const Report& report)
{
    EXPECT_GT(report.inputs, 0);
    for (const std::string& finding : report.findings)
        ADD_FAILURE() << finding;
}

// A memory bitmap to paint into. A campaign keeps one for all its inputs (making a bitmap
// costs about as much as painting a bar into it) and lets it grow to the largest size asked.
class Canvas
{
public:
    Canvas(int cx = 1, int cy = 1)
    {
        CWindowDC screen(NULL);
        m_dc.CreateCompatibleDC(&screen);
        m_hOld = (HBITMAP)::GetCurrentObject(m_dc.GetSafeHdc(), OBJ_BITMAP);
        Fit(cx, cy);
    }
    ~Canvas() { ::SelectObject(m_dc.GetSafeHdc(), m_hOld); }
    CDC* dc() { return &m_dc; }
    // The DC over a bitmap of at least cx x cy pixels.
    CDC* Fit(int cx, int cy)
    {
        if (cx <= m_size.cx && cy <= m_size.cy)
            return &m_dc;
        m_size.cx = std::max<LONG>(m_size.cx, std::max(cx, 1));
        m_size.cy = std::max<LONG>(m_size.cy, std::max(cy, 1));
        ::SelectObject(m_dc.GetSafeHdc(), m_hOld);
        m_bitmap.DeleteObject();
        CWindowDC screen(NULL);
        m_bitmap.CreateCompatibleBitmap(&screen, m_size.cx, m_size.cy);
        ::SelectObject(m_dc.GetSafeHdc(), m_bitmap.GetSafeHandle());
        return &m_dc;
    }

private:
    CDC m_dc;
    CBitmap m_bitmap;
    HBITMAP m_hOld;
    CSize m_size{0, 0};
};

// One value of the settings store: its key below HKCU, name, type and bytes.
struct StoredValue
{
    std::wstring key, name;
    DWORD type;
    Bytes bytes;
};

// A settings tree below HKCU as it was saved, and the way back to it between inputs. Each key
// stays open; a restore reads every value and rewrites only those that differ (the damaged
// one, and what the last input's load and save changed). A key that lost or gained values or
// sub-keys, or is gone, sends it back to rewriting the whole tree; so does a removed value.
class SavedTree
{
public:
    explicit SavedTree(const std::wstring& root) : m_root(root) { Collect(root); }
    ~SavedTree() { CloseKeys(); }
    SavedTree(const SavedTree&) = delete;
    SavedTree& operator=(const SavedTree&) = delete;

    const std::vector<StoredValue>& Values() const { return m_values; }

    // The tree as saved, with value nDamaged (if one of them) holding `damaged` instead.
    void Restore(size_t nDamaged, const Bytes& damaged)
    {
        if (!RestoreChanged(nDamaged, damaged))
        {
            RewriteAll();
            if (nDamaged < m_values.size())
                Put(nDamaged, damaged);
        }
    }

    // The tree as saved without value nRemoved.
    void RestoreWithout(size_t nRemoved)
    {
        Restore(m_values.size(), Bytes());
        HKEY hKey = m_keys[m_keyOf[nRemoved]].hKey;
        if (hKey != NULL)
            ::RegDeleteValueW(hKey, m_values[nRemoved].name.c_str());
    }

private:
    struct Key
    {
        std::wstring path;
        DWORD nValues, nSubKeys;
        HKEY hKey;
    };

    void Collect(const std::wstring& path)
    {
        HKEY hKey = NULL;
        if (::RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &hKey) != ERROR_SUCCESS)
            return;
        const size_t nKey = m_keys.size();
        m_keys.push_back({path, 0, 0, NULL});
        wchar_t name[256];
        for (DWORD i = 0;; ++i)
        {
            DWORD cchName = 256, type = 0, cb = 0;
            if (::RegEnumValueW(hKey, i, name, &cchName, NULL, &type, NULL, &cb) != ERROR_SUCCESS)
                break;
            Bytes bytes(cb);
            cchName = 256;
            ::RegEnumValueW(hKey, i, name, &cchName, NULL, &type, bytes.data(), &cb);
            bytes.resize(cb);
            m_values.push_back({path, name, type, bytes});
            m_keyOf.push_back(nKey);
            m_keys[nKey].nValues++;
        }
        std::vector<std::wstring> subKeys;
        for (DWORD i = 0;; ++i)
        {
            DWORD cchName = 256;
            if (::RegEnumKeyExW(hKey, i, name, &cchName, NULL, NULL, NULL, NULL) != ERROR_SUCCESS)
                break;
            subKeys.push_back(path + L"\\" + name);
        }
        ::RegCloseKey(hKey);
        m_keys[nKey].nSubKeys = (DWORD)subKeys.size();
        for (const std::wstring& sub : subKeys)
            Collect(sub);
    }

    void CloseKeys()
    {
        for (Key& k : m_keys)
            if (k.hKey != NULL)
            {
                ::RegCloseKey(k.hKey);
                k.hKey = NULL;
            }
    }

    bool RestoreChanged(size_t nDamaged, const Bytes& damaged)
    {
        for (Key& k : m_keys)
        {
            if (k.hKey == NULL &&
                ::RegOpenKeyExW(HKEY_CURRENT_USER, k.path.c_str(), 0, KEY_ALL_ACCESS, &k.hKey) != ERROR_SUCCESS)
            {
                k.hKey = NULL;
                return false;
            }
            DWORD nSubKeys = 0, nValues = 0;
            if (::RegQueryInfoKeyW(k.hKey, NULL, NULL, NULL, &nSubKeys, NULL, NULL, &nValues, NULL, NULL, NULL,
                                   NULL) != ERROR_SUCCESS ||
                nSubKeys != k.nSubKeys || nValues != k.nValues)
                return false;
        }
        for (size_t i = 0; i < m_values.size(); ++i)
        {
            const Bytes& want = i == nDamaged ? damaged : m_values[i].bytes;
            m_buffer.resize(want.size() + 1);
            DWORD type = 0, cb = (DWORD)m_buffer.size();
            const LONG result = ::RegQueryValueExW(m_keys[m_keyOf[i]].hKey, m_values[i].name.c_str(), NULL, &type,
                                                   m_buffer.data(), &cb);
            if (result != ERROR_SUCCESS || type != m_values[i].type || cb != want.size() ||
                !std::equal(want.begin(), want.end(), m_buffer.begin()))
                Put(i, want);
        }
        return true;
    }

    void Put(size_t i, const Bytes& bytes)
    {
        HKEY hKey = m_keys[m_keyOf[i]].hKey;
        if (hKey != NULL)
            ::RegSetValueExW(hKey, m_values[i].name.c_str(), 0, m_values[i].type, bytes.data(), (DWORD)bytes.size());
    }

    void RewriteAll()
    {
        CloseKeys();
        ::RegDeleteTreeW(HKEY_CURRENT_USER, m_root.c_str());
        for (Key& k : m_keys)
            if (::RegCreateKeyExW(HKEY_CURRENT_USER, k.path.c_str(), 0, NULL, 0, KEY_ALL_ACCESS, NULL, &k.hKey,
                                  NULL) != ERROR_SUCCESS)
                k.hKey = NULL;
        for (size_t i = 0; i < m_values.size(); ++i)
            Put(i, m_values[i].bytes);
    }

    std::wstring m_root;
    std::vector<Key> m_keys;
    std::vector<StoredValue> m_values;
    std::vector<size_t> m_keyOf; // the key of each value
    Bytes m_buffer;
};
// One seed per value of a saved tree, tagged by its index (a byte: fewer than 256 values).
inline std::vector<Bytes> TaggedSeeds(const std::vector<StoredValue>& values)
{
    std::vector<Bytes> seeds;
    for (size_t i = 0; i < values.size() && i < 256; ++i)
    {
        Bytes seed(values[i].bytes);
        seed.insert(seed.begin(), (BYTE)i);
        seeds.push_back(seed);
    }
    return seeds;
}

// Puts the saved tree back with the value the input's tag names damaged (an input of its tag
// alone removes the value). False for an empty input, which names no value.
inline bool PutBackDamaged(SavedTree& tree, const Bytes& input)
{
    if (input.empty())
        return false;
    const size_t nValue = input[0] % tree.Values().size();
    if (input.size() == 1)
        tree.RestoreWithout(nValue);
    else
        tree.Restore(nValue, Bytes(input.begin() + 1, input.end()));
    return true;
}

// A binary value of the settings store (below HKCU): its bytes, none when it cannot be read.
inline Bytes ReadValue(LPCTSTR lpszKey, LPCTSTR lpszName)
{
    CQVTPRegistry reg(FALSE, TRUE);
    Bytes bytes;
    LPBYTE p = NULL;
    UINT n = 0;
    if (reg.Open(lpszKey) && reg.ReadBinary(lpszName, &p, &n))
    {
        bytes.assign(p, p + n);
        delete[] p;
    }
    return bytes;
}

inline void WriteValue(LPCTSTR lpszKey, LPCTSTR lpszName, const Bytes& bytes)
{
    CQVTPRegistry reg(FALSE, FALSE);
    VERIFY(reg.CreateKey(lpszKey));
    VERIFY(reg.WriteBinary(lpszName, bytes.data(), (UINT)bytes.size()));
}
} // namespace hostile

#endif  // VORNA_TESTS_HOSTILE_HOSTILE_SUPPORT_H
