/*
 * Hands each line to the sink in an atomic pointer, loaded once per call, or to the station log
 * while it is null.
 */
#include "serial/SerialLog.h"

#include "files/Files.h"

#include <atomic>

namespace {

void WriteToStationLog(LPCWSTR text)
{
    AppendLog(CString(L"d:\\VORNA_LOG.txt"), CString(text), TRUE);
}

std::atomic<SerialLogSink> g_sink{nullptr};

} // namespace

void SerialLog(LPCWSTR text)
{
    SerialLogSink sink = g_sink.load();
    (sink ? sink : WriteToStationLog)(text);
}

SerialLogSink SetSerialLogSink(SerialLogSink sink)
{
    return g_sink.exchange(sink);
}
