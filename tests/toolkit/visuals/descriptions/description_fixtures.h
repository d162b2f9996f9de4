// Helpers of the description tests: a scratch folder per test, raw file bytes, and the
// tag manager's line-break switch set for one scope.
#ifndef VORNA_TESTS_TOOLKIT_VISUALS_DESCRIPTIONS_DESCRIPTION_FIXTURES_H
#define VORNA_TESTS_TOOLKIT_VISUALS_DESCRIPTIONS_DESCRIPTION_FIXTURES_H

#include "QVTPTagManager.h"

#include <afx.h>

#include <string>

// An empty folder of its own under the temporary folder, removed with what it holds.
class CScratchFolder
{
public:
    // The name joins the process id and a counter, so folders of one process differ in the last
    // number (_1, _2) and test programs running side by side differ in the id.
    CScratchFolder()
    {
        TCHAR szTemp[MAX_PATH + 1] = {};
        ::GetTempPath(MAX_PATH, szTemp);
        static int s_nNext = 0;
        m_strPath.Format(_T("%sqvtp_desc_%lu_%d"), szTemp, ::GetCurrentProcessId(), ++s_nNext);
        ::CreateDirectory(m_strPath, NULL);
    }
    // RemoveDirectory takes only an empty folder, so the files go first. The loop does not
    // descend: a subfolder would stay and keep the scratch folder alive.
    ~CScratchFolder()
    {
        WIN32_FIND_DATA fd;
        HANDLE h = ::FindFirstFile(m_strPath + _T("\\*"), &fd);
        if (h != INVALID_HANDLE_VALUE)
        {
            do
            {
                // The search also returns "." and "..", on which DeleteFile just fails. Attributes
                // are reset first because DeleteFile refuses a read-only file.
                CString strFile = m_strPath + _T("\\") + fd.cFileName;
                ::SetFileAttributes(strFile, FILE_ATTRIBUTE_NORMAL);
                ::DeleteFile(strFile);
            } while (::FindNextFile(h, &fd));
            ::FindClose(h);
        }
        ::RemoveDirectory(m_strPath);
    }
    CString File(LPCTSTR lpszName) const { return m_strPath + _T("\\") + lpszName; }
    // The names of the files in the folder, sorted, joined by "|".
    CString Listing() const
    {
        CStringArray names;
        WIN32_FIND_DATA fd;
        HANDLE h = ::FindFirstFile(m_strPath + _T("\\*"), &fd);
        if (h != INVALID_HANDLE_VALUE)
        {
            do
            {
                // Leaves out "." and ".." as well as real subfolders.
                if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
                    names.Add(fd.cFileName);
            } while (::FindNextFile(h, &fd));
            ::FindClose(h);
        }
        // An insertion sort, needed because the order of a directory search depends on the file
        // system. From b, c, a the last name moves down twice and gives a, b, c. The comparison is
        // case-sensitive.
        for (INT_PTR i = 1; i < names.GetSize(); i++)
            for (INT_PTR j = i; j > 0 && names[j] < names[j - 1]; j--)
            {
                CString s = names[j];
                names[j] = names[j - 1];
                names[j - 1] = s;
            }
        CString str;
        // The separator goes before each name but the first, so an empty folder gives an empty
        // string.
        for (INT_PTR i = 0; i < names.GetSize(); i++)
            str += (i > 0 ? _T("|") : _T("")) + names[i];
        return str;
    }

private:
    CString m_strPath;
};

// Returns the content unchanged, with no text conversion. A file that cannot be opened gives the
// text "<missing>", which then shows up in a failed comparison.
inline std::string ReadBytes(const CString& strFile)
{
    std::string bytes;
    HANDLE h = ::CreateFile(strFile, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    if (h == INVALID_HANDLE_VALUE)
        return "<missing>";
    char buf[4096];
    DWORD cb = 0;
    // At the end of the file ReadFile succeeds with zero bytes, hence the second condition.
    while (::ReadFile(h, buf, sizeof(buf), &cb, NULL) && cb > 0)
        bytes.append(buf, cb);
    ::CloseHandle(h);
    return bytes;
}

// CREATE_ALWAYS drops any earlier content, so empty input leaves a file of length zero.
inline void WriteBytes(const CString& strFile, const std::string& bytes)
{
    HANDLE h = ::CreateFile(strFile, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    DWORD cb = 0;
    if (!bytes.empty())
        ::WriteFile(h, bytes.data(), (DWORD)bytes.size(), &cb, NULL);
    ::CloseHandle(h);
}

// The tag manager's line-break switch for one scope.
class CFormatOutput
{
public:
    // Remembers the value found, not a fixed default, so nested scopes unwind correctly.
    explicit CFormatOutput(BOOL bOn) : m_bSaved(CQVTPTagManager::s_bFormatOutput)
    {
        CQVTPTagManager::s_bFormatOutput = bOn;
    }
    ~CFormatOutput() { CQVTPTagManager::s_bFormatOutput = m_bSaved; }

private:
    BOOL m_bSaved;
};

// The converter's buffer lives until the end of the statement, long enough for the string to copy
// it.
inline std::string Narrow(const CString& str) { return std::string(CW2A(str, CP_UTF8)); }

#endif  // VORNA_TESTS_TOOLKIT_VISUALS_DESCRIPTIONS_DESCRIPTION_FIXTURES_H
