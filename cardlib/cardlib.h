// Access to one model of PCI I/O card through its kernel driver: open the N-th card,
// write 12-bit analog outputs, read and write port bytes, close the card.
// One source, built twice: KD2041 and KD2042 (KD_CARD_PREFIX names the exports).
#ifndef VORNA_CARDLIB_CARDLIB_H
#define VORNA_CARDLIB_CARDLIB_H

#include <windows.h>

#include <string>

#ifndef KD_CARD_PREFIX
#error "KD_CARD_PREFIX must name the card model (KD2041 or KD2042)"
#endif

#define KD_CONCAT2(a, b) a##b
#define KD_CONCAT(a, b) KD_CONCAT2(a, b)
#define KD_EXPORT_NAME(name) KD_CONCAT(KD_CARD_PREFIX, name)

// Control codes of the cards' drivers (the same for both models).
enum : DWORD
{
    IOCTL_KD2041_INB  = 0x222000,
    IOCTL_KD2041_IND  = 0x222004,
    IOCTL_KD2041_OUTB = 0x222008,
    IOCTL_KD2041_OUTW = 0x22200C,
};

// Bit 0 of the status byte at port 0: the converter is still busy.
constexpr int KD_STATUS_BUSY = 0x01;
// Status reads before an analog output gives up.
constexpr int KD_MAX_STATUS_READS = 1000000;

extern "C" {
int WINAPI KD_EXPORT_NAME(_CloseDevice)(int handle);
int WINAPI KD_EXPORT_NAME(_OpenDevice)(int index);
int WINAPI KD_EXPORT_NAME(_DA)(int handle, int channel, int value);
int WINAPI KD_EXPORT_NAME(_inb)(int handle, int port);
int WINAPI KD_EXPORT_NAME(_outb)(int handle, int port, int value);
}

// Internal operations (plain calling convention, not exported).
const GUID& KdCardInterfaceClass();
// The device path of the index-th present interface of the class; empty when none.
std::string GetDevicePath(const GUID& interfaceClass, int index);
int OpenDeviceByIndex(int index);
int CloseDeviceHandle(int handle);
int KD2041_outw(int handle, int port, int value);
int KD2041_ind(int handle, int port);
// The analog output word of a channel and value: channel in bits 15..12, value in 11..0.
WORD KdAnalogWord(int channel, int value);

#endif  // VORNA_CARDLIB_CARDLIB_H
