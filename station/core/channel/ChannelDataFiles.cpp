#include "channel/ChannelDataFiles.h"

#include "files/Files.h"

#include <vector>

namespace
{
const ULONGLONG kStampsPerMs = 10000;

ULONGLONG Stamp(const SYSTEMTIME& time)
{
    FILETIME file = {};
    ::SystemTimeToFileTime(&time, &file);
    return (static_cast<ULONGLONG>(file.dwHighDateTime) << 32) | file.dwLowDateTime;
}

bool SameDay(const SYSTEMTIME& a, const SYSTEMTIME& b)
{
    return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDay == b.wDay;
}

// The dated writer's append with the day given rather than read at the time of the
// write: gathered lines of yesterday still go to yesterday's file. Same bytes as the
// writer: UTF-16LE, FF FE when the file is new, the text unchanged. Only the channel
// writes its data files, so no other writer needs to be kept out.
bool AppendDated(const CString& path, const SYSTEMTIME& day, const CString& text)
{
    const int slash = path.ReverseFind(L'\\');
    if (slash < 0 || !EnsureDirectory(path.Left(slash + 1)))
        return false;
    const CString name = CChannelDataFiles::DatedPath(path, day);
    HANDLE file = ::CreateFileW(name.GetString(), GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, NULL, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    bool ok = false;
    LARGE_INTEGER size = {};
    LARGE_INTEGER end = {};
    if (::GetFileSizeEx(file, &size) && ::SetFilePointerEx(file, LARGE_INTEGER{}, &end, FILE_END))
    {
        std::vector<BYTE> bytes;
        if (size.QuadPart == 0)
        {
            bytes.push_back(0xFF);
            bytes.push_back(0xFE);
        }
        const BYTE* data = reinterpret_cast<const BYTE*>(text.GetString());
        bytes.insert(bytes.end(), data, data + static_cast<size_t>(text.GetLength()) * sizeof(wchar_t));
        const BYTE* next = bytes.data();
        size_t left = bytes.size();
        ok = true;
        while (ok && left > 0)
        {
            DWORD written = 0;
            ok = ::WriteFile(file, next, static_cast<DWORD>(left), &written, NULL) && written > 0;
            next += written;
            left -= written;
        }
    }
    ::CloseHandle(file);
    return ok;
}
}

CString CChannelDataFiles::Path(LPCTSTR folder, int probeType) const
{
    CString path;
    path.Format(probeType != 0 ? L"%sXRAY_CHANNEL_%d_%s.txt" : L"%sISO_CHANNEL_%d_%s.txt", folder,
                m_nIndex, m_strStartTime.GetString());
    return path;
}

CString CChannelDataFiles::RawPath(int probeType) const
{
    return Path(L"d:\\VORNA_DATA\\", probeType);
}

CString CChannelDataFiles::FilteredPath(int probeType) const
{
    return Path(L"d:\\VORNA_DATA_FILTER\\", probeType);
}

CString CChannelDataFiles::ProbeLine(double volts)
{
    CString line;
    line.Format(L"%.4f \r\n", volts);
    return line;
}

CString CChannelDataFiles::SimLine(double volts)
{
    CString line;
    line.Format(L"%lf\r\n", volts);
    return line;
}

void CChannelDataFiles::AppendRaw(int probeType, const CString& line) const
{
    Gather(m_raw, RawPath(probeType), line);
}

void CChannelDataFiles::AppendFiltered(int probeType, const CString& line) const
{
    Gather(m_filtered, FilteredPath(probeType), line);
}

void CChannelDataFiles::Gather(SPending& pending, const CString& path, const CString& line) const
{
    SYSTEMTIME now;
    m_clock(&now);
    const ULONGLONG stamp = Stamp(now);
    // A line of another file, or of another day, must not join the gathered ones.
    if (!pending.text.IsEmpty() && (pending.path != path || !SameDay(pending.day, now)))
    {
        if (!Write(pending))
        {
            // Its file cannot be written now: the batch waits, in order, for the next write.
            m_held.push_back(pending);
            pending.text.Empty();
        }
    }
    if (pending.text.IsEmpty())
    {
        pending.path = path;
        pending.day = now;
        pending.since = stamp;
    }
    pending.text += line;
    // A clock set back counts as old enough.
    if (pending.text.GetLength() >= kFlushChars || stamp < pending.since ||
        stamp - pending.since >= kFlushMs * kStampsPerMs)
        Write(pending);
}

bool CChannelDataFiles::WriteOne(const SPending& pending) const
{
    if (AppendDated(pending.path, pending.day, pending.text))
        return true;
    const DWORD error = ::GetLastError();
    if (!m_bFailing)
    {
        CString text;
        text.Format(L"Channel[%d] data file %s: write failed (error %lu); the lines are kept for the next write.",
                    m_nIndex, DatedPath(pending.path, pending.day).GetString(), error);
        AppendLog(kStationLogFile, text, TRUE);
        m_bFailing = true;
    }
    return false;
}

bool CChannelDataFiles::Write(SPending& pending) const
{
    // Batches held back by a failed write go first, so every file keeps its order.
    while (!m_held.empty())
    {
        if (!WriteOne(m_held.front()))
            break;
        m_held.pop_front();
    }
    bool written = m_held.empty();
    if (written && !pending.text.IsEmpty())
    {
        written = WriteOne(pending);
        if (written)
            pending.text.Empty();
    }
    if (!written)
    {
        // Tried again once the usual wait has passed, not on every line.
        SYSTEMTIME now;
        m_clock(&now);
        pending.since = Stamp(now);
        DropOverflow(pending);
        return false;
    }
    if (m_bFailing)
    {
        CString text;
        text.Format(L"Channel[%d] data files: written again.", m_nIndex);
        AppendLog(kStationLogFile, text, TRUE);
        m_bFailing = false;
    }
    return true;
}

void CChannelDataFiles::DropOverflow(SPending& pending) const
{
    // A store that stays unwritable must not take all memory: past the limit the
    // oldest lines go, and the log says how many characters were lost.
    size_t kept = static_cast<size_t>(pending.text.GetLength());
    for (const SPending& held : m_held)
        kept += static_cast<size_t>(held.text.GetLength());
    size_t dropped = 0;
    while (kept > kMaxHeldChars && !m_held.empty())
    {
        const size_t size = static_cast<size_t>(m_held.front().text.GetLength());
        kept -= size;
        dropped += size;
        m_held.pop_front();
    }
    if (kept > kMaxHeldChars)
    {
        const int cut = static_cast<int>(kept - kMaxHeldChars);
        const int lineEnd = pending.text.Find(L'\n', cut - 1);
        const int from = lineEnd < 0 ? pending.text.GetLength() : lineEnd + 1;
        dropped += static_cast<size_t>(from);
        pending.text = pending.text.Mid(from);
    }
    if (dropped > 0)
    {
        CString text;
        text.Format(L"Channel[%d] data files: still not writable, %lu characters of the oldest lines lost.",
                    m_nIndex, static_cast<unsigned long>(dropped));
        AppendLog(kStationLogFile, text, TRUE);
    }
}

void CChannelDataFiles::Flush() const
{
    Write(m_raw);
    Write(m_filtered);
}

CChannelDataFiles::~CChannelDataFiles()
{
    Flush();
    size_t lost = static_cast<size_t>(m_raw.text.GetLength()) + static_cast<size_t>(m_filtered.text.GetLength());
    for (const SPending& held : m_held)
        lost += static_cast<size_t>(held.text.GetLength());
    if (lost > 0)
    {
        CString text;
        text.Format(L"Channel[%d] data files: closed while not writable, %lu characters lost.", m_nIndex,
                    static_cast<unsigned long>(lost));
        AppendLog(kStationLogFile, text, TRUE);
    }
}

CString CChannelDataFiles::DatedPath(const CString& path, const SYSTEMTIME& day)
{
    const int slash = path.ReverseFind(L'\\');
    CString dated;
    dated.Format(L"%s%04d-%02d-%02d-%s", path.Left(slash + 1).GetString(), day.wYear, day.wMonth, day.wDay,
                 path.Mid(slash + 1).GetString());
    return dated;
}

CString CChannelDataFiles::FormatStartTime(const SYSTEMTIME& time)
{
    CString text;
    text.Format(L"%04d-%02d-%02d %02d_%02d_%02d.%03d", time.wYear, time.wMonth, time.wDay, time.wHour,
                time.wMinute, time.wSecond, time.wMilliseconds);
    return text;
}
