// The card access library against a fake card (built once per model), and the real
// library file against the system, where no card is present.
#include "cardlib.h"
#include "fake_card.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace {

// The KD2042 build expects the analog word as two byte writes, the other build as one word write;
// the tests below branch on this.
constexpr bool kTwoByteWrites = KD_CARD_MODEL == 2042;
const int kHandle = FakeCard::kHandle;

// These wrappers let one test source call the exports of whichever model is being built.
int Open(int index) { return KD_EXPORT_NAME(_OpenDevice)(index); }
int Close(int handle) { return KD_EXPORT_NAME(_CloseDevice)(handle); }
int DA(int handle, int channel, int value) { return KD_EXPORT_NAME(_DA)(handle, channel, value); }
int Inb(int handle, int port) { return KD_EXPORT_NAME(_inb)(handle, port); }
int Outb(int handle, int port, int value) { return KD_EXPORT_NAME(_outb)(handle, port, value); }

using Bytes = std::array<BYTE, 8>;

} // namespace

// The word holds the channel's low 4 bits on top of the value's low 12. Channel 17 with value 5
// keeps channel 1 and gives 0x1005; value 4096 wraps to 0, and -1 becomes 0x0FFF.
TEST(CardAnalogOutput, WordCarriesChannelAndValueMasked)
{
    struct Case { int channel, value; WORD word; };
    const Case cases[] = {
        {0, 0, 0x0000},   {1, 2048, 0x1800}, {0, 4095, 0x0FFF}, {0, 4096, 0x0000},
        {0, -1, 0x0FFF},  {17, 5, 0x1005},   {15, 1, 0xF001},   {16, 7, 0x0007},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so records start empty. The previous card is destroyed at the
        // end of its pass, before the next one installs itself.
        FakeCard card;
        ASSERT_EQ(DA(kHandle, c.channel, c.value), 0) << c.channel << "/" << c.value;
        const BYTE lo = c.word & 0xFF, hi = c.word >> 8;
        if (kTwoByteWrites) {
            // An assertion rather than an expectation, since the lines below index into calls.
            ASSERT_GE(card.calls.size(), 2u);
            EXPECT_EQ(card.calls[0].code, DWORD(IOCTL_KD2041_OUTB));
            // Bytes 0 to 3 of the buffer hold the port and bytes 4 to 7 the value, low byte first.
            // For 0x1800 the low byte 0x00 goes to port 0 and the high byte 0x18 to port 1.
            EXPECT_EQ(card.calls[0].input, (Bytes{0, 0, 0, 0, lo, 0, 0, 0}));
            EXPECT_EQ(card.calls[1].code, DWORD(IOCTL_KD2041_OUTB));
            EXPECT_EQ(card.calls[1].input, (Bytes{1, 0, 0, 0, hi, 0, 0, 0}));
            EXPECT_EQ(card.CountCalls(IOCTL_KD2041_OUTW), 0u);
        } else {
            ASSERT_GE(card.calls.size(), 1u);
            EXPECT_EQ(card.calls[0].code, DWORD(IOCTL_KD2041_OUTW));
            EXPECT_EQ(card.calls[0].input, (Bytes{0, 0, 0, 0, lo, hi, 0, 0}));
            EXPECT_EQ(card.CountCalls(IOCTL_KD2041_OUTB), 0u);
        }
        // Then exactly one status read: the fake card is ready at once.
        EXPECT_EQ(card.CountCalls(IOCTL_KD2041_INB), 1u);
        // An all-zero buffer means port 0, the status register, and being last shows that the poll
        // follows the write.
        EXPECT_EQ(card.calls.back().input, (Bytes{0, 0, 0, 0, 0, 0, 0, 0}));
    }
}

TEST(CardAnalogOutput, EveryCallPassesEightByteBuffers)
{
    FakeCard card;
    // Two busy answers make the analog output poll three times, so repeated status reads are
    // checked as well.
    card.busyReads = 2;
    DA(kHandle, 1, 100);
    Inb(kHandle, 3);
    Outb(kHandle, 3, 9);
    for (const ControlCall& call : card.calls) {
        EXPECT_EQ(call.inputSize, 8u);
        EXPECT_EQ(call.outputSize, 8u);
    }
}

// A wait takes one read more than the busy ones, up to a limit of a million: 3 busy reads need 4,
// and 999999 still succeed on the last read. The -1 case never gets ready and stops at the same
// limit.
TEST(CardAnalogOutput, WaitsForTheBusyBit)
{
    struct Case { int busyReads; std::vector<DWORD> failing; int result; int reads; };
    const Case cases[] = {
        {0, {}, 0, 1},
        {3, {}, 0, 4},
        {999999, {}, 0, 1000000},            // ready on the last allowed read
        {1000000, {}, -1, 1000000},          // never ready within the limit
        {-1, {}, -1, 1000000},
    };
    for (const Case& c : cases) {
        FakeCard card;
        card.busyReads = c.busyReads;
        card.failingCodes = c.failing;
        EXPECT_EQ(DA(kHandle, 0, 1), c.result) << c.busyReads;
        EXPECT_EQ(card.statusReads, c.reads) << c.busyReads;
    }
}

// A status read the driver refuses does not end the wait; it is retried until the limit and only
// then answers -1.
TEST(CardAnalogOutput, FailedStatusReadsCountAsBusy)
{
    FakeCard card;
    card.failingCodes = {IOCTL_KD2041_INB};
    EXPECT_EQ(DA(kHandle, 0, 1), -1);
    EXPECT_EQ(card.CountCalls(IOCTL_KD2041_INB), 16u);  // recorded: the first few of a million
}

// No status read may follow a refused write, as there is no conversion to wait for.
TEST(CardAnalogOutput, RefusedWriteEndsAtOnce)
{
    FakeCard card;
    card.failingCodes = {kTwoByteWrites ? DWORD(IOCTL_KD2041_OUTB) : DWORD(IOCTL_KD2041_OUTW)};
    EXPECT_EQ(DA(kHandle, 2, 300), -1);
    EXPECT_EQ(card.statusReads, 0);
    EXPECT_EQ(card.calls.size(), 1u);  // KD2042 does not try the high byte either
}

// The byte is returned as a signed value: 0x7F stays 127, while 0x80 becomes 128 - 256 = -128 and
// 0xFE becomes -2.
TEST(CardPorts, InbSignExtendsTheByte)
{
    struct Case { BYTE stored; int result; };
    const Case cases[] = {{0x00, 0}, {0x7F, 127}, {0x80, -128}, {0xFE, -2}, {0xFF, -1}};
    for (const Case& c : cases) {
        FakeCard card;
        card.portValues[5] = c.stored;
        EXPECT_EQ(Inb(kHandle, 5), c.result) << int(c.stored);
    }
}

TEST(CardPorts, BuffersCarryPortLowByteAndValue)
{
    FakeCard card;
    card.portValues[0x34] = 0x11;
    EXPECT_EQ(Inb(kHandle, 0x1234), 0x11);  // only the low byte of the port reaches the driver
    // Port and value are both cut to a byte: 0x107 arrives as 0x07 and 0x1AB as 0xAB.
    EXPECT_EQ(Outb(kHandle, 0x107, 0x1AB), 0);
    // The word keeps both bytes, low one first, so 0xBEEF appears as EF BE in the buffer.
    EXPECT_EQ(KD2041_outw(kHandle, 2, 0xBEEF), 0);
    // The fake's fixed answer has its top bit set, so the cast makes the expected int negative,
    // like the function's result.
    EXPECT_EQ(KD2041_ind(kHandle, 9), int(0x89ABCDEF));
    ASSERT_EQ(card.calls.size(), 4u);
    EXPECT_EQ(card.calls[0].code, DWORD(IOCTL_KD2041_INB));
    EXPECT_EQ(card.calls[0].input, (Bytes{0x34, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(card.calls[1].code, DWORD(IOCTL_KD2041_OUTB));
    EXPECT_EQ(card.calls[1].input, (Bytes{0x07, 0, 0, 0, 0xAB, 0, 0, 0}));
    EXPECT_EQ(card.calls[2].code, DWORD(IOCTL_KD2041_OUTW));
    EXPECT_EQ(card.calls[2].input, (Bytes{0x02, 0, 0, 0, 0xEF, 0xBE, 0, 0}));
    EXPECT_EQ(card.calls[3].code, DWORD(IOCTL_KD2041_IND));
    EXPECT_EQ(card.calls[3].input, (Bytes{0x09, 0, 0, 0, 0, 0, 0, 0}));
}

// Covers the four port functions; the analog output's handling of refused codes is tested above.
TEST(CardPorts, DriverFailuresAnswerMinusOne)
{
    FakeCard card;
    card.failingCodes = {IOCTL_KD2041_INB, IOCTL_KD2041_OUTB, IOCTL_KD2041_OUTW,
                         IOCTL_KD2041_IND};
    EXPECT_EQ(Inb(kHandle, 1), -1);
    EXPECT_EQ(Outb(kHandle, 1, 2), -1);
    EXPECT_EQ(KD2041_outw(kHandle, 1, 2), -1);
    EXPECT_EQ(KD2041_ind(kHandle, 1), -1);
}

TEST(CardOpenClose, OpensTheIndexedInterfaceOfTheModelsClass)
{
    FakeCard card;
    card.presentCards = 2;
    // Index 1 is the second of the two cards, which shows that the index is passed on to the
    // enumeration.
    EXPECT_EQ(Open(1), kHandle);
    EXPECT_TRUE(IsEqualGUID(card.enumeratedClass, KdCardInterfaceClass()));
    EXPECT_EQ(card.openedPath, "\\\\?\\pci#ven_kd&dev_card#0#{class}");
    // The setup functions rely on the caller filling in cbSize beforehand; the fake records what
    // it found there.
    EXPECT_EQ(card.interfaceDataSize, sizeof(SP_DEVICE_INTERFACE_DATA));
    // This field must be the size of the fixed structure, not of the larger buffer allocated for
    // the path.
    EXPECT_EQ(card.detailSizeField, sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_A));
    EXPECT_EQ(card.setsOpen, 0);  // the device information set is released after the open
    EXPECT_EQ(card.console, "");
    EXPECT_EQ(Close(kHandle), 0);
    EXPECT_EQ(card.handlesClosed, 1);
}

TEST(CardOpenClose, ModelsUseTheirOwnInterfaceClass)
{
    wchar_t text[64];
    StringFromGUID2(KdCardInterfaceClass(), text, 64);
    // StringFromGUID2 writes braces and upper-case digits, so the literals have to be spelled that
    // way for the comparison to hold.
    EXPECT_STREQ(text, KD_CARD_MODEL == 2042 ? L"{DF06A07D-051E-4836-862D-8A6EAD0A31E0}"
                                             : L"{90FEA140-6340-469F-8004-77F02910D199}");
}

TEST(CardOpenClose, FailuresPrintTheirTextAndAnswerMinusOne)
{
    // The set-up lambdas capture nothing, which is what lets them convert to a plain function
    // pointer.
    struct Case { const char* name; void (*setUp)(FakeCard&); int index; const char* text; };
    const Case cases[] = {
        {"no class", [](FakeCard& c) { c.classDevsFail = true; }, 0, "SetupDiGetClassDevs failed!\n"},
        {"past last card", [](FakeCard&) {}, 1, "SetupDiEnumDeviceInterfaces failed.\n"},
        {"no card", [](FakeCard& c) { c.presentCards = 0; }, 0, "SetupDiEnumDeviceInterfaces failed.\n"},
        {"no detail", [](FakeCard& c) { c.detailFails = true; }, 0, "Error in SetupDiGetDeviceInterfaceDetail\n"},
        {"open refused", [](FakeCard& c) { c.createFails = true; }, 0, ""},
    };
    for (const Case& c : cases) {
        FakeCard card;
        c.setUp(card);
        EXPECT_EQ(Open(c.index), -1) << c.name;
        EXPECT_EQ(card.console, c.text) << c.name;
        // Whichever step fails, the device information set must be given back; in the first case
        // none was opened.
        EXPECT_EQ(card.setsOpen, 0) << c.name;
    }
}

// -1 is what a failed open returns, so passing it on to close must not reach the driver call.
TEST(CardOpenClose, ClosingMinusOneCallsNothing)
{
    FakeCard card;
    EXPECT_EQ(Close(-1), -1);
    EXPECT_EQ(card.handlesClosed, 0);
}

TEST(CardLibraryFile, RealLibraryFindsNoCardUnderThisSystem)
{
    const wchar_t* file = KD_CARD_MODEL == 2042 ? L"KD2042.dll" : L"KD2041.dll";
    HMODULE library = LoadLibraryW(file);
    ASSERT_NE(library, nullptr);
    using OpenFn = int(WINAPI*)(int);
    using CloseFn = int(WINAPI*)(int);
    // MAKEINTRESOURCEA makes the lookup go by ordinal: 2 is open and 1 is close. Renumbering the
    // exports would break callers that bind this way.
    auto open = reinterpret_cast<OpenFn>(GetProcAddress(library, MAKEINTRESOURCEA(2)));
    auto close = reinterpret_cast<CloseFn>(GetProcAddress(library, MAKEINTRESOURCEA(1)));
    ASSERT_NE(open, nullptr);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(GetProcAddress(library, MAKEINTRESOURCEA(3)), nullptr);  // an empty slot
    // No FakeCard is built in this test, so the library asks the real system; it fails on a
    // machine where such a card is installed.
    EXPECT_EQ(open(0), -1);
    EXPECT_EQ(close(-1), -1);
    FreeLibrary(library);
}
