// A settings file (config.ini) read once and parsed by the rules of the system's profile
// reader: a file of any size costs one read, where a profile call for each key went through
// the whole file again.
#ifndef VORNA_STATION_CORE_FILES_INIFILE_H
#define VORNA_STATION_CORE_FILES_INIFILE_H

#include <afx.h>

#include <string>
#include <vector>

class CIniFile
{
public:
    // A larger file is refused: no key is read from it and none written back into it.
    static const DWORD kMaxBytes = 4u << 20;
    // Characters of a value answered, as the profile read's buffer held them.
    static const int kMaxValueChars = 259;

    // Reads the file; a missing one holds no keys.
    explicit CIniFile(const CString& path);

    // The file was too large to be read; the caller's defaults stand.
    bool IsRefused() const { return m_bRefused; }

    // The key's value as a profile read answers it: the first section of the name, the first
    // key of the name in it (both without regard to case), the value without the blanks around
    // it, cut at a zero character, one pair of enclosing quotes removed, at most
    // kMaxValueChars characters. False when the key is missing or has no "=".
    bool Lookup(LPCWSTR section, LPCWSTR key, CString& value) const;

    // The value of the key; a missing key is written to the file with the default and the
    // default answered. A refused file answers the default and is left as it is.
    CString ReadString(LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue);
    // The leading decimal number of the value, 0 when there is none.
    int ReadInt(LPCWSTR section, LPCWSTR key, int defaultValue);

private:
    struct Range
    {
        size_t at;
        size_t length;
    };
    struct Key
    {
        Range name;
        Range value;
        bool bHasValue;
    };
    struct Section
    {
        Range name;
        std::vector<Key> keys;
    };

    void Parse();
    bool Equals(const Range& range, LPCWSTR text) const;

    CString m_path;
    bool m_bRefused;
    std::wstring m_text;
    std::vector<Section> m_sections;
};

#endif  // VORNA_STATION_CORE_FILES_INIFILE_H
