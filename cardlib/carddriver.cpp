/*
 * Keeps one table of platform calls in force, first the system's own and later whichever table is
 * installed; an installed table is held by address, so it must outlive its use.
 */
#include "carddriver.h"

#include <stdio.h>

namespace {

void PrintToConsole(const char* text)
{
    fputs(text, stdout);
    fflush(stdout);
}

const KdDriverCalls kSystemCalls = {
    SetupDiGetClassDevsA,
    SetupDiEnumDeviceInterfaces,
    SetupDiGetDeviceInterfaceDetailA,
    SetupDiDestroyDeviceInfoList,
    CreateFileA,
    CloseHandle,
    DeviceIoControl,
    PrintToConsole,
};

const KdDriverCalls* g_calls = &kSystemCalls;

} // namespace

const KdDriverCalls& KdDriver()
{
    return *g_calls;
}

void KdSetDriverCalls(const KdDriverCalls* calls)
{
    g_calls = calls ? calls : &kSystemCalls;
}
