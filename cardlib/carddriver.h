// The platform calls through which a card library reaches its card's kernel driver:
// device-interface enumeration, the device file, and the buffered control codes.
// Tests install a fake card here; by default the calls go to the system.
#ifndef VORNA_CARDLIB_CARDDRIVER_H
#define VORNA_CARDLIB_CARDDRIVER_H

#include <windows.h>
#include <setupapi.h>

struct KdDriverCalls
{
    HDEVINFO (WINAPI *GetClassDevs)(const GUID*, PCSTR, HWND, DWORD);
    BOOL (WINAPI *EnumDeviceInterfaces)(HDEVINFO, PSP_DEVINFO_DATA, const GUID*, DWORD,
                                        PSP_DEVICE_INTERFACE_DATA);
    BOOL (WINAPI *GetDeviceInterfaceDetail)(HDEVINFO, PSP_DEVICE_INTERFACE_DATA,
                                            PSP_DEVICE_INTERFACE_DETAIL_DATA_A, DWORD,
                                            PDWORD, PSP_DEVINFO_DATA);
    BOOL (WINAPI *DestroyDeviceInfoList)(HDEVINFO);
    HANDLE (WINAPI *CreateFile)(LPCSTR, DWORD, DWORD, LPSECURITY_ATTRIBUTES, DWORD, DWORD,
                                HANDLE);
    BOOL (WINAPI *CloseHandle)(HANDLE);
    BOOL (WINAPI *DeviceIoControl)(HANDLE, DWORD, LPVOID, DWORD, LPVOID, DWORD, LPDWORD,
                                   LPOVERLAPPED);
    // Console messages of the failure paths.
    void (*Print)(const char* text);
};

// The calls in force; never null.
const KdDriverCalls& KdDriver();

// Replaces the calls (null restores the system's). For tests only.
void KdSetDriverCalls(const KdDriverCalls* calls);

#endif  // VORNA_CARDLIB_CARDDRIVER_H
