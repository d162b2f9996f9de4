/*
 * Stands in for the Windows device calls so that the card code can run without hardware. The
 * constructor installs a table of static functions; these reach the current FakeCard through
 * s_active, answer from its set-up fields and record what they were given. Only one FakeCard may
 * exist at a time, and it must outlive the calls under test.
 */
#include "fake_card.h"

#include <algorithm>
#include <cstring>

FakeCard* FakeCard::s_active = nullptr;

struct FakeCardCalls
{
    static FakeCard& Card() { return *FakeCard::s_active; }

    static HDEVINFO WINAPI GetClassDevs(const GUID* cls, PCSTR, HWND, DWORD flags)
    {
        if (Card().classDevsFail || flags != (DIGCF_PRESENT | DIGCF_DEVICEINTERFACE))
            return INVALID_HANDLE_VALUE;
        Card().enumeratedClass = *cls;
        ++Card().setsOpen;
        // An arbitrary non-null marker; the other functions ignore the handle they get.
        return reinterpret_cast<HDEVINFO>(0x5e7);
    }

    static BOOL WINAPI EnumDeviceInterfaces(HDEVINFO, PSP_DEVINFO_DATA, const GUID*,
                                            DWORD index, PSP_DEVICE_INTERFACE_DATA data)
    {
        Card().interfaceDataSize = data->cbSize;
        // With two cards present, indexes 0 and 1 succeed and 2 fails, which is how a caller finds
        // the end.
        return index < static_cast<DWORD>(Card().presentCards);
    }

    static BOOL WINAPI GetDetail(HDEVINFO, PSP_DEVICE_INTERFACE_DATA,
                                 PSP_DEVICE_INTERFACE_DETAIL_DATA_A detail, DWORD size,
                                 PDWORD required, PSP_DEVINFO_DATA)
    {
        static const char kPath[] = "\\\\?\\pci#ven_kd&dev_card#0#{class}";
        // The buffer must hold the path with its terminator behind the fixed header: 4 + 34 = 38
        // bytes here.
        const DWORD needed = offsetof(SP_DEVICE_INTERFACE_DETAIL_DATA_A, DevicePath) + sizeof kPath;
        if (required)
            *required = needed;
        // Follows the two-step use of the real call: a null buffer asks for the size and fails
        // with this error. detailFails therefore affects only the second call.
        if (!detail) {
            SetLastError(ERROR_INSUFFICIENT_BUFFER);
            return FALSE;
        }
        Card().detailSizeField = detail->cbSize;
        if (Card().detailFails || size < needed)
            return FALSE;
        memcpy(detail->DevicePath, kPath, sizeof kPath);
        return TRUE;
    }

    static BOOL WINAPI DestroyList(HDEVINFO)
    {
        --Card().setsOpen;
        return TRUE;
    }

    static HANDLE WINAPI Create(LPCSTR path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES,
                                DWORD disposition, DWORD flags, HANDLE)
    {
        // Recorded before the arguments are checked, so a refused open leaves its path too.
        Card().openedPath = path;
        if (Card().createFails || access != (GENERIC_READ | GENERIC_WRITE) ||
            share != (FILE_SHARE_READ | FILE_SHARE_WRITE) || disposition != OPEN_EXISTING || flags)
            return INVALID_HANDLE_VALUE;
        return reinterpret_cast<HANDLE>(static_cast<INT_PTR>(FakeCard::kHandle));
    }

    static BOOL WINAPI Close(HANDLE)
    {
        ++Card().handlesClosed;
        return TRUE;
    }

    static BOOL WINAPI Control(HANDLE, DWORD code, LPVOID in, DWORD inSize, LPVOID out,
                               DWORD outSize, LPDWORD returned, LPOVERLAPPED)
    {
        FakeCard& card = Card();
        // A million status polls would make a huge record: keep only the first few.
        ControlCall call{code, {}, inSize, outSize};
        // Copies at most 8 bytes; a shorter input leaves the rest of the record zero.
        memcpy(call.input.data(), in, std::min<DWORD>(inSize, 8));
        const bool statusRead = code == IOCTL_KD2041_INB && call.input[0] == 0;
        // Counted before the failure test below, so refused polls count as well.
        if (statusRead)
            ++card.statusReads;
        if (!statusRead || card.statusReads <= 16)
            card.calls.push_back(call);
        if (std::find(card.failingCodes.begin(), card.failingCodes.end(), code) !=
            card.failingCodes.end())
            return FALSE;
        if (returned)
            *returned = outSize;
        auto* output = static_cast<BYTE*>(out);
        if (code == IOCTL_KD2041_INB) {
            const int port = static_cast<BYTE*>(in)[0];
            // Tests count first because operator[] would insert the missing port; ports not set up
            // answer 0.
            BYTE value = card.portValues.count(port) ? card.portValues[port] : 0;
            if (port == 0) {
                // The counter already includes this read: with busyReads 3, reads 1 to 3 are busy
                // and the fourth is ready. Bit 0 carries the state and overrides that bit of
                // portValues[0].
                const bool busy = card.busyReads < 0 || card.statusReads <= card.busyReads;
                value = static_cast<BYTE>(busy ? (value | 1) : (value & ~1));
            }
            output[0] = value;
        } else if (code == IOCTL_KD2041_IND) {
            const DWORD value = 0x89ABCDEF;
            memcpy(output, &value, sizeof value);
        }
        return TRUE;
    }

    static void Print(const char* text) { Card().console += text; }
};

namespace {
// The entries are matched by position, so their order must follow the members of KdDriverCalls.
const KdDriverCalls kFakeCalls = {
    FakeCardCalls::GetClassDevs,  FakeCardCalls::EnumDeviceInterfaces,
    FakeCardCalls::GetDetail,     FakeCardCalls::DestroyList,
    FakeCardCalls::Create,        FakeCardCalls::Close,
    FakeCardCalls::Control,       FakeCardCalls::Print,
};
} // namespace

FakeCard::FakeCard()
{
    s_active = this;
    KdSetDriverCalls(&kFakeCalls);
}

FakeCard::~FakeCard()
{
    // Uninstalls the table before the pointer is cleared, as its functions dereference s_active.
    KdSetDriverCalls(nullptr);
    s_active = nullptr;
}

size_t FakeCard::CountCalls(DWORD code) const
{
    return std::count_if(calls.begin(), calls.end(),
                         [code](const ControlCall& c) { return c.code == code; });
}
