#include "files/IniFile.h"

#include <cwchar>
#include <cstdlib>

#include "files/Files.h"

namespace
{
// The blanks the profile reader strips around lines, names and values (^Z too, an old
// end-of-file mark).
bool IsBlank(wchar_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x1A || c == L' ';
}

// The file's text as the profile reader decodes it: UTF-8 or UTF-16 after their byte order
// mark, otherwise the ANSI code page.
std::wstring Decode(const std::vector<BYTE>& bytes)
{
    const size_t size = bytes.size();
    if (size >= 2 && (bytes[0] == 0xFF && bytes[1] == 0xFE || bytes[0] == 0xFE && bytes[1] == 0xFF))
    {
        const bool bBigEndian = bytes[0] == 0xFE;
        std::wstring text((size - 2) / 2, L'\0');
        for (size_t i = 0; i < text.size(); ++i)
        {
            const BYTE first = bytes[2 + 2 * i], second = bytes[3 + 2 * i];
            text[i] = bBigEndian ? (wchar_t)(first << 8 | second) : (wchar_t)(second << 8 | first);
        }
        return text;
    }
    UINT codePage = CP_ACP;
    size_t start = 0;
    if (size >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
    {
        codePage = CP_UTF8;
        start = 3;
    }
    if (start == size)
        return std::wstring();
    const LPCSTR data = reinterpret_cast<LPCSTR>(bytes.data() + start);
    const int length = static_cast<int>(size - start);
    const int chars = MultiByteToWideChar(codePage, 0, data, length, NULL, 0);
    std::wstring text(chars > 0 ? chars : 0, L'\0');
    if (chars > 0)
        MultiByteToWideChar(codePage, 0, data, length, &text[0], chars);
    return text;
}

enum ReadResult
{
    ReadOk,
    ReadMissing,
    ReadTooLarge,
};

ReadResult ReadWholeFile(const CString& path, std::vector<BYTE>& bytes)
{
    HANDLE file = CreateFileW(path.GetString(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return ReadMissing;
    ReadResult result = ReadOk;
    LARGE_INTEGER size = {};
    if (!GetFileSizeEx(file, &size))
        result = ReadMissing;
    else if (size.QuadPart > CIniFile::kMaxBytes)
        result = ReadTooLarge;
    else
    {
        bytes.resize(static_cast<size_t>(size.QuadPart));
        size_t done = 0;
        DWORD read = 0;
        while (done < bytes.size() &&
               ReadFile(file, bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &read, NULL) && read > 0)
            done += read;
        bytes.resize(done);
    }
    CloseHandle(file);
    return result;
}
} // namespace

CIniFile::CIniFile(const CString& path) : m_path(path), m_bRefused(false)
{
    std::vector<BYTE> bytes;
    switch (ReadWholeFile(path, bytes))
    {
    case ReadOk:
        m_text = Decode(bytes);
        Parse();
        break;
    case ReadTooLarge:
        m_bRefused = true;
        AppendLog(kStationLogFile,
                  L"Settings file " + path + L" is larger than 4 MB: not read, the default settings are used", TRUE);
        break;
    case ReadMissing:
        break;
    }
}

void CIniFile::Parse()
{
    // Keys before the first section header belong to none that can be asked for.
    m_sections.push_back(Section{Range{0, 0}, {}});
    const size_t end = m_text.size();
    for (size_t pos = 0; pos < end;)
    {
        // A line ends at a CR or an LF.
        size_t lineEnd = m_text.find_first_of(L"\r\n", pos);
        if (lineEnd == std::wstring::npos)
            lineEnd = end;
        size_t first = pos, last = lineEnd;
        pos = lineEnd + 1;
        while (first < last && IsBlank(m_text[first]))
            ++first;
        while (last > first && IsBlank(m_text[last - 1]))
            --last;
        if (first == last)
            continue;

        if (m_text[first] == L'[')
        {
            const size_t close = m_text.find(L']', first + 1);
            if (close < last)
            {
                // A name is read up to a zero character, as the reader's strings end there.
                const size_t nul = m_text.find(L'\0', first + 1);
                const size_t nameEnd = nul < close ? nul : close;
                m_sections.push_back(Section{Range{first + 1, nameEnd - first - 1}, {}});
                continue;
            }
        }

        Key key = {Range{first, last - first}, Range{last, 0}, false};
        const size_t equals = m_text.find(L'=', first);
        if (equals < last)
        {
            key.name.length = equals - first;
            size_t valueAt = equals + 1;
            while (valueAt < last && IsBlank(m_text[valueAt]))
                ++valueAt;
            key.value = Range{valueAt, last - valueAt};
            key.bHasValue = true;
        }
        // Names and values end at a zero character; what is left before it is taken without
        // trailing blanks, which is also what the profile writer leaves of it when it writes
        // the file again (a missing key written back), so a second read answers the same.
        for (Range* range : {&key.name, &key.value})
        {
            const size_t nul = m_text.find(L'\0', range->at);
            if (nul < range->at + range->length)
                range->length = nul - range->at;
            while (range->length > 0 && IsBlank(m_text[range->at + range->length - 1]))
                --range->length;
        }
        m_sections.back().keys.push_back(key);
    }
}

bool CIniFile::Equals(const Range& range, LPCWSTR text) const
{
    const size_t length = wcslen(text);
    return CompareStringOrdinal(m_text.data() + range.at, static_cast<int>(range.length), text,
                                static_cast<int>(length), TRUE) == CSTR_EQUAL;
}

bool CIniFile::Lookup(LPCWSTR section, LPCWSTR key, CString& value) const
{
    for (size_t s = 1; s < m_sections.size(); ++s)
    {
        if (!Equals(m_sections[s].name, section))
            continue;
        // Only the first section of the name is read.
        for (const Key& entry : m_sections[s].keys)
        {
            if (!Equals(entry.name, key))
                continue;
            if (!entry.bHasValue)
                return false;
            size_t at = entry.value.at, length = entry.value.length;
            if (length >= 2 && (m_text[at] == L'"' || m_text[at] == L'\'') && m_text[at + length - 1] == m_text[at])
            {
                ++at;
                length -= 2;
            }
            if (length > static_cast<size_t>(kMaxValueChars))
                length = kMaxValueChars;
            value = CString(m_text.data() + at, static_cast<int>(length));
            return true;
        }
        return false;
    }
    return false;
}

CString CIniFile::ReadString(LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue)
{
    // A null default would make the write-back delete the key instead.
    const CString fallback = defaultValue ? defaultValue : L"";
    CString value;
    if (Lookup(section, key, value))
        return value;
    if (!m_bRefused)
        WritePrivateProfileStringW(section, key, fallback, m_path);
    return fallback.Left(kMaxValueChars);
}

int CIniFile::ReadInt(LPCWSTR section, LPCWSTR key, int defaultValue)
{
    CString defaultText;
    defaultText.Format(L"%d", defaultValue);
    return _wtoi(ReadString(section, key, defaultText));
}
