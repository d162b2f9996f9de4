#include "channel/ChannelDataFiles.h"

#include "files/Files.h"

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

void CChannelDataFiles::Gather(SPending& pending, const CString& path, const CString& line)
{
    if (pending.path != path)
    {
        Write(pending);
        pending.path = path;
    }
    const ULONGLONG now = GetTickCount64();
    if (pending.text.IsEmpty())
        pending.since = now;
    pending.text += line;
    if (pending.text.GetLength() >= kFlushChars || now - pending.since >= kFlushMs)
        Write(pending);
}

void CChannelDataFiles::Write(SPending& pending)
{
    if (pending.text.IsEmpty())
        return;
    AppendLog(pending.path, pending.text, FALSE);
    pending.text.Empty();
}

void CChannelDataFiles::Flush() const
{
    Write(m_raw);
    Write(m_filtered);
}

CString CChannelDataFiles::FormatStartTime(const SYSTEMTIME& time)
{
    CString text;
    text.Format(L"%04d-%02d-%02d %02d_%02d_%02d.%03d", time.wYear, time.wMonth, time.wDay, time.wHour,
                time.wMinute, time.wSecond, time.wMilliseconds);
    return text;
}
