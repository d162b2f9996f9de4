/*
 * Finds a card through its device interface, opens its device file and moves bytes and words over
 * its ports. The path found among the present interfaces feeds the file open, and the handle that
 * results, narrowed to an int, is what the port operations take back. Each of them fills an 8-byte
 * request, with the port in byte 0 and written data from byte 4, and sends it through one control
 * call. The analog output builds on these: it writes a packed word, then polls the status byte
 * until the converter is free. Functions returning int report failure as -1.
 */
#include "cardlib.h"
#include "carddriver.h"

#include <vector>

namespace {

// Handles travel as 32-bit ints; kernel handles fit in 32 bits on both targets.
HANDLE ToHandle(int handle)
{
    // Widening through INT_PTR extends the sign, so -1 turns back into INVALID_HANDLE_VALUE on a
    // 64-bit target too.
    return reinterpret_cast<HANDLE>(static_cast<INT_PTR>(handle));
}

int FromHandle(HANDLE handle)
{
    return static_cast<int>(reinterpret_cast<INT_PTR>(handle));
}

// Every control code passes an 8-byte input and an 8-byte output buffer.
bool Control(int handle, DWORD code, const BYTE (&in)[8], BYTE (&out)[8])
{
    // Without an OVERLAPPED structure, DeviceIoControl must be given a place for the byte count.
    DWORD returned = 0;
    BYTE input[8];
    // DeviceIoControl takes a non-const input pointer, so the const request is copied first.
    memcpy(input, in, sizeof input);
    return KdDriver().DeviceIoControl(ToHandle(handle), code, input, sizeof input, out,
                                      sizeof out, &returned, nullptr) != FALSE;
}

void PutPort(BYTE (&buffer)[8], int port)
{
    // Only the low 8 bits of the port are sent; the other request bytes stay as the caller set
    // them.
    buffer[0] = static_cast<BYTE>(port & 0xFF);
}

int ReadStatus(int handle)
{
    return KD_EXPORT_NAME(_inb)(handle, 0);
}

} // namespace

WORD KdAnalogWord(int channel, int value)
{
    // Both parts are masked, not range-checked: channel 2 with value 0xABC gives 0x2ABC, while
    // channel 16 wraps to 0 and value 4096 to 0.
    return static_cast<WORD>(((channel & 0xF) << 12) | (value & 0xFFF));
}

std::string GetDevicePath(const GUID& interfaceClass, int index)
{
    const KdDriverCalls& driver = KdDriver();
    HDEVINFO set = driver.GetClassDevs(&interfaceClass, nullptr, nullptr,
                                       DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
    if (set == INVALID_HANDLE_VALUE) {
        driver.Print("SetupDiGetClassDevs failed!\n");
        return {};
    }

    SP_DEVICE_INTERFACE_DATA interfaceData = {};
    // The setup API checks cbSize, so it must be set before the enumeration call.
    interfaceData.cbSize = sizeof interfaceData;
    // An index past the last present card fails here; so does a negative one, since -1 becomes
    // 4294967295.
    if (!driver.EnumDeviceInterfaces(set, nullptr, &interfaceClass, static_cast<DWORD>(index),
                                     &interfaceData)) {
        driver.Print("SetupDiEnumDeviceInterfaces failed.\n");
        driver.DestroyDeviceInfoList(set);
        return {};
    }

    // The first call only tells the size the detail record needs.
    DWORD required = 0;
    driver.GetDeviceInterfaceDetail(set, &interfaceData, nullptr, 0, &required, nullptr);

    std::vector<BYTE> buffer;
    try {
        // The buffer is never smaller than the fixed record, so cbSize can be written below even
        // if the size query left required at 0.
        buffer.resize(required > sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_A)
                          ? required
                          : sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_A));
    } catch (...) {
        driver.DestroyDeviceInfoList(set);
        driver.Print("Failed to allocate memory.\n");
        return {};
    }
    auto* detail = reinterpret_cast<PSP_DEVICE_INTERFACE_DETAIL_DATA_A>(buffer.data());
    // cbSize is the size of the fixed structure, not of the whole buffer with the path; the API
    // rejects other values.
    detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_A);
    if (!driver.GetDeviceInterfaceDetail(set, &interfaceData, detail,
                                         static_cast<DWORD>(buffer.size()), nullptr, nullptr)) {
        driver.Print("Error in SetupDiGetDeviceInterfaceDetail\n");
        driver.DestroyDeviceInfoList(set);
        return {};
    }

    // The path is copied out, so the set and the record are released at once.
    const char* pathStart = detail->DevicePath;
    const char* bufferEnd = reinterpret_cast<const char*>(buffer.data() + buffer.size());
    // strnlen stops at the end of the buffer, so the copy stays inside it even without a
    // terminating null.
    std::string path(pathStart, strnlen(pathStart, static_cast<size_t>(bufferEnd - pathStart)));
    driver.DestroyDeviceInfoList(set);
    return path;
}

int OpenDeviceByIndex(int index)
{
    const std::string path = GetDevicePath(KdCardInterfaceClass(), index);
    if (path.empty())
        return -1;
    HANDLE device = KdDriver().CreateFile(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                          OPEN_EXISTING, 0, nullptr);
    return device == INVALID_HANDLE_VALUE ? -1 : FromHandle(device);
}

int CloseDeviceHandle(int handle)
{
    // -1 is what a failed open returns, so it is turned away before reaching the driver.
    if (handle == -1)
        return -1;
    KdDriver().CloseHandle(ToHandle(handle));
    return 0;
}

int KD2041_outw(int handle, int port, int value)
{
    BYTE in[8] = {};
    BYTE out[8] = {};
    PutPort(in, port);
    // The value goes low byte first: 0x2ABC puts 0xBC in byte 4 and 0x2A in byte 5.
    in[4] = static_cast<BYTE>(value & 0xFF);
    in[5] = static_cast<BYTE>((value >> 8) & 0xFF);
    return Control(handle, IOCTL_KD2041_OUTW, in, out) ? 0 : -1;
}

int KD2041_ind(int handle, int port)
{
    BYTE in[8] = {};
    BYTE out[8] = {};
    PutPort(in, port);
    if (!Control(handle, IOCTL_KD2041_IND, in, out))
        return -1;
    int value;
    memcpy(&value, out, sizeof value);
    return value;
}

extern "C" {

int WINAPI KD_EXPORT_NAME(_CloseDevice)(int handle)
{
    return CloseDeviceHandle(handle);
}

int WINAPI KD_EXPORT_NAME(_OpenDevice)(int index)
{
    return OpenDeviceByIndex(index);
}

int WINAPI KD_EXPORT_NAME(_DA)(int handle, int channel, int value)
{
    // The KD2042 build sends the word as two bytes, low to port 0 and then high to port 1; the
    // other build sends it in one write to port 0.
    const WORD word = KdAnalogWord(channel, value);
    // A write the driver refused leaves the output unchanged: say so at once
    // instead of waiting for a converter that was never started.
#if KD_CARD_MODEL == 2042
    if (KD_EXPORT_NAME(_outb)(handle, 0, word & 0xFF) != 0 ||
        KD_EXPORT_NAME(_outb)(handle, 1, word >> 8) != 0)
        return -1;
#else
    if (KD2041_outw(handle, 0, word) != 0)
        return -1;
#endif
    // A failed status read comes back as -1, whose busy bit is set.
    for (int reads = 0; reads < KD_MAX_STATUS_READS; ++reads) {
        // There is no pause between reads, so the limit counts reads, not time, and the calling
        // thread spins until the bit clears.
        if ((ReadStatus(handle) & KD_STATUS_BUSY) == 0)
            return 0;
    }
    // Unlike the -1 above, this one comes after the write was accepted: the converter was still
    // busy at the last read.
    return -1;
}

int WINAPI KD_EXPORT_NAME(_inb)(int handle, int port)
{
    BYTE in[8] = {};
    BYTE out[8] = {};
    PutPort(in, port);
    if (!Control(handle, IOCTL_KD2041_INB, in, out))
        return -1;
    // The byte is sign-extended: 0x80 comes back as -128, so a caller that wants 0 to 255 must
    // mask with 0xFF.
    return static_cast<signed char>(out[0]);
}

int WINAPI KD_EXPORT_NAME(_outb)(int handle, int port, int value)
{
    BYTE in[8] = {};
    BYTE out[8] = {};
    PutPort(in, port);
    in[4] = static_cast<BYTE>(value & 0xFF);
    return Control(handle, IOCTL_KD2041_OUTB, in, out) ? 0 : -1;
}

} // extern "C"

// The class is chosen when the library is built, so a build for one model does not enumerate the
// other's cards.
const GUID& KdCardInterfaceClass()
{
#if KD_CARD_MODEL == 2042
    static const GUID kClass = {0xDF06A07D, 0x051E, 0x4836,
                                {0x86, 0x2D, 0x8A, 0x6E, 0xAD, 0x0A, 0x31, 0xE0}};
#else
    static const GUID kClass = {0x90FEA140, 0x6340, 0x469F,
                                {0x80, 0x04, 0x77, 0xF0, 0x29, 0x10, 0xD1, 0x99}};
#endif
    return kClass;
}
