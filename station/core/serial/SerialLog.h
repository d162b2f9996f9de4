// Where the serial links report the rare events worth a log line (a receive thread
// that had to be killed). Goes to the station log; tests may catch the lines.
#ifndef VORNA_STATION_CORE_SERIAL_SERIALLOG_H
#define VORNA_STATION_CORE_SERIAL_SERIALLOG_H

#include <windows.h>

typedef void (*SerialLogSink)(LPCWSTR text);

void SerialLog(LPCWSTR text);
// Replaces the destination (null restores the station log); returns the previous one.
SerialLogSink SetSerialLogSink(SerialLogSink sink);

#endif  // VORNA_STATION_CORE_SERIAL_SERIALLOG_H
