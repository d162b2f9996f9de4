// Helpers of the collection, file and archive tests: archives over memory, hex byte
// strings and the cause of a raised class-library exception.
#ifndef VORNA_TESTS_PLATFORM_AFX_COLL_COLL_TEST_UTIL_H
#define VORNA_TESTS_PLATFORM_AFX_COLL_COLL_TEST_UTIL_H

#include "afx.h"

#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

typedef std::vector<BYTE> Bytes;

inline void PrintTo(const CString& s, std::ostream* os)
{
    *os << '"' << CW2A(s, CP_UTF8) << '"';
}

// "FF FE 41" -> bytes; '...' quotes ASCII text: "0A 00 'CTestShape'".
inline Bytes Hex(const std::string& text)
{
    Bytes bytes;
    for (size_t i = 0; i < text.size();)
    {
        char ch = text[i];
        if (ch == ' ')
            ++i;
        else if (ch == '\'')
        {
            size_t end = text.find('\'', i + 1);
            for (size_t j = i + 1; j < end; ++j)
                bytes.push_back(static_cast<BYTE>(text[j]));
            i = end + 1;
        }
        else
        {
            bytes.push_back(static_cast<BYTE>(std::stoul(text.substr(i, 2), nullptr, 16)));
            i += 2;
        }
    }
    return bytes;
}

inline Bytes Concat(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Runs the writer on a storing archive over a growing memory file; answers the bytes.
inline Bytes Store(const std::function<void(CArchive&)>& writer, int nBufSize = 4096)
{
    CMemFile file(1024);
    {
        CArchive ar(&file, CArchive::store, nBufSize);
        writer(ar);
        ar.Close();
    }
    size_t nLength = static_cast<size_t>(file.GetLength());
    BYTE* pData = file.Detach();
    Bytes bytes(pData, pData + nLength);
    free(pData);
    return bytes;
}

// Runs the reader on a loading archive over the bytes.
inline void Load(const Bytes& bytes, const std::function<void(CArchive&)>& reader, int nBufSize = 4096)
{
    CMemFile file(const_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load, nBufSize);
    reader(ar);
}

enum
{
    kNoException = -1,
    kOtherException = -2
};

// The archive exception's cause, kNoException when nothing was raised, or
// kOtherException for another class-library exception.
inline int ArchiveCause(const std::function<void()>& action)
{
    try
    {
        action();
    }
    catch (CArchiveException* e)
    {
        int nCause = e->m_cause;
        e->Delete();
        return nCause;
    }
    catch (CException* e)
    {
        e->Delete();
        return kOtherException;
    }
    return kNoException;
}

// TRUE when the action raised a class-library exception of that run-time class.
inline bool Raises(const std::function<void()>& action, CRuntimeClass* pClass)
{
    try
    {
        action();
    }
    catch (CException* e)
    {
        bool bMatch = e->IsKindOf(pClass) != FALSE;
        e->Delete();
        return bMatch;
    }
    return false;
}

inline int FileCause(const std::function<void()>& action)
{
    try
    {
        action();
    }
    catch (CFileException* e)
    {
        int nCause = e->m_cause;
        e->Delete();
        return nCause;
    }
    catch (CException* e)
    {
        e->Delete();
        return kOtherException;
    }
    return kNoException;
}

#endif  // VORNA_TESTS_PLATFORM_AFX_COLL_COLL_TEST_UTIL_H
