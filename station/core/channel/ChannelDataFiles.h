// The channel's recorded voltages: the raw (or simulated) voltage of every reading
// under "d:\VORNA_DATA\" and, on the simulation path, the filtered one under
// "d:\VORNA_DATA_FILTER\". The appends go through the dated writer. A probe
// delivers thousands of readings a second, more than one file append each can
// follow, so lines are gathered and written at most a second late; the file
// contents are the same.
#pragma once

#include <afx.h>

class CChannelDataFiles
{
public:
    // Gathered text is written once it holds this many characters, or is this old.
    static const int kFlushChars = 32768;
    static const DWORD kFlushMs = 1000;

    CChannelDataFiles(int index, const CString& startTime) : m_nIndex(index), m_strStartTime(startTime) {}
    ~CChannelDataFiles() { Flush(); }

    CChannelDataFiles(const CChannelDataFiles&) = delete;
    CChannelDataFiles& operator=(const CChannelDataFiles&) = delete;

    // probeType non-zero: X-ray names ("XRAY_CHANNEL_..."), else gamma ("ISO_CHANNEL_...").
    CString RawPath(int probeType) const;
    CString FilteredPath(int probeType) const;

    // "%.4f " and CR LF: a probe reading.
    static CString ProbeLine(double volts);
    // "%lf" and CR LF: a simulated or filtered value.
    static CString SimLine(double volts);

    void AppendRaw(int probeType, const CString& line) const;
    void AppendFiltered(int probeType, const CString& line) const;
    // Writes what is gathered.
    void Flush() const;

    // The channel's start time as the names carry it.
    static CString FormatStartTime(const SYSTEMTIME& time);

private:
    struct SPending
    {
        CString path;
        CString text;
        ULONGLONG since = 0;
    };

    CString Path(LPCTSTR folder, int probeType) const;
    static void Gather(SPending& pending, const CString& path, const CString& line);
    static void Write(SPending& pending);

    int m_nIndex;
    CString m_strStartTime;
    // Written by the channel's one receive thread; flushed by the owner after it ended.
    mutable SPending m_raw;
    mutable SPending m_filtered;
};
