// The station's log of today as tests read it: how long it is now, and what was appended
// after a given length (so that a test sees only its own records among earlier runs').
#ifndef VORNA_TESTS_SUPPORT_STATION_LOG_H
#define VORNA_TESTS_SUPPORT_STATION_LOG_H

#include <afx.h>

#include <vector>

#include "channel/ChannelDataFiles.h"
#include "files/Files.h"

namespace stationlog
{
inline CString TodaysPath()
{
    SYSTEMTIME today;
    ::GetLocalTime(&today);
    return CChannelDataFiles::DatedPath(kStationLogFile, today);
}

// Bytes in today's log (0 when there is none yet).
inline LONGLONG Size()
{
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!::GetFileAttributesExW(TodaysPath().GetString(), GetFileExInfoStandard, &data))
        return 0;
    return (static_cast<LONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// The text appended to today's log after its first `from` bytes.
inline CString Since(LONGLONG from)
{
    CString text;
    HANDLE file = ::CreateFileW(TodaysPath().GetString(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                                OPEN_EXISTING, 0, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return text;
    LARGE_INTEGER size = {};
    ::GetFileSizeEx(file, &size);
    if (size.QuadPart > from)
    {
        std::vector<wchar_t> chars(static_cast<size_t>((size.QuadPart - from) / sizeof(wchar_t)));
        LARGE_INTEGER at = {};
        at.QuadPart = from;
        DWORD read = 0;
        if (::SetFilePointerEx(file, at, NULL, FILE_BEGIN))
            ::ReadFile(file, chars.data(), static_cast<DWORD>(chars.size() * sizeof(wchar_t)), &read, NULL);
        text = CString(chars.data(), static_cast<int>(read / sizeof(wchar_t)));
    }
    ::CloseHandle(file);
    return text;
}
} // namespace stationlog

#endif  // VORNA_TESTS_SUPPORT_STATION_LOG_H
