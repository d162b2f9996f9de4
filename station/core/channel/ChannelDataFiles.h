// The channel's recorded voltages: the raw (or simulated) voltage of every reading
// under "d:\VORNA_DATA\" and, on the simulation path, the filtered one under
// "d:\VORNA_DATA_FILTER\". Each file carries the date prefix of the day its lines
// were taken, as the station's dated writer names it.
//
// A probe delivers thousands of readings a second, more than one file open-append-
// close each can follow, so lines are gathered and written together: once a second
// while readings arrive, when the probe falls silent, when the day changes and when
// the channel closes. The files hold the same bytes as line-by-line appends would,
// and a line is always written into the file of the day it was taken on, even when
// the write comes after midnight. A write that fails keeps its lines for the next
// one (logged), so a file that was briefly locked loses nothing.
#ifndef VORNA_STATION_CORE_CHANNEL_CHANNELDATAFILES_H
#define VORNA_STATION_CORE_CHANNEL_CHANNELDATAFILES_H

#include <afx.h>

#include <deque>

class CChannelDataFiles
{
public:
    // Gathered text is written once it holds this many characters, or is this old.
    static const int kFlushChars = 32768;
    static const DWORD kFlushMs = 1000;
    // Lines kept while their files cannot be written, at most (characters).
    static const size_t kMaxHeldChars = 8u << 20;

    // Where the local time comes from; tests pass their own clock.
    typedef void(WINAPI* LocalTimeSource)(LPSYSTEMTIME);

    CChannelDataFiles(int index, const CString& startTime, LocalTimeSource clock = ::GetLocalTime)
        : m_nIndex(index), m_strStartTime(startTime), m_clock(clock)
    {
    }
    // Writes what is gathered; what still cannot be written is logged as lost.
    ~CChannelDataFiles();

    CChannelDataFiles(const CChannelDataFiles&) = delete;
    CChannelDataFiles& operator=(const CChannelDataFiles&) = delete;

    // probeType non-zero: X-ray names ("XRAY_CHANNEL_..."), else gamma ("ISO_CHANNEL_...").
    CString RawPath(int probeType) const;
    CString FilteredPath(int probeType) const;
    // The file a path's lines of `day` go to: the date prefix before the name part.
    static CString DatedPath(const CString& path, const SYSTEMTIME& day);

    // "%.4f " and CR LF: a probe reading.
    static CString ProbeLine(double volts);
    // "%lf" and CR LF: a simulated or filtered value.
    static CString SimLine(double volts);

    void AppendRaw(int probeType, const CString& line) const;
    void AppendFiltered(int probeType, const CString& line) const;
    // Writes what is gathered. Called by the thread that appends, or once it ended.
    void Flush() const;

    // The channel's start time as the names carry it.
    static CString FormatStartTime(const SYSTEMTIME& time);

private:
    struct SPending
    {
        CString path;
        CString text;
        SYSTEMTIME day = {}; // when the first gathered line was taken
        ULONGLONG since = 0; // the same, in 100 ns steps
    };

    CString Path(LPCTSTR folder, int probeType) const;
    void Gather(SPending& pending, const CString& path, const CString& line) const;
    // Writes the held batches, then this one; false (and the text kept) on failure.
    bool Write(SPending& pending) const;
    bool WriteOne(const SPending& pending) const;
    void DropOverflow(SPending& pending) const;

    int m_nIndex;
    CString m_strStartTime;
    LocalTimeSource m_clock;
    // Written by the channel's one receive thread; flushed by the owner after it ended.
    mutable SPending m_raw;
    mutable SPending m_filtered;
    // Batches of a file or day left behind while their write failed, oldest first.
    mutable std::deque<SPending> m_held;
    // A failed write was logged; the next successful one says so and clears it.
    mutable bool m_bFailing = false;
};

#endif  // VORNA_STATION_CORE_CHANNEL_CHANNELDATAFILES_H
