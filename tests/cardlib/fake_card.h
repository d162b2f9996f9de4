// A fake card behind the driver calls: present cards, a status register that stays busy
// for a number of reads, port bytes, failures on demand, and a record of every call.
#ifndef VORNA_TESTS_CARDLIB_FAKE_CARD_H
#define VORNA_TESTS_CARDLIB_FAKE_CARD_H

#include "carddriver.h"
#include "cardlib.h"

#include <array>
#include <map>
#include <string>
#include <vector>

struct ControlCall
{
    DWORD code;
    std::array<BYTE, 8> input;
    DWORD inputSize;
    DWORD outputSize;
};

class FakeCard
{
public:
    FakeCard();
    ~FakeCard();

    // Set-up.
    int presentCards = 1;
    bool classDevsFail = false;
    bool detailFails = false;
    bool createFails = false;
    int busyReads = 0;               // status reads that still answer busy (-1: always)
    std::map<int, BYTE> portValues;  // bytes answered by IOCTL_KD2041_INB, by port
    std::vector<DWORD> failingCodes; // control codes the driver refuses

    // What happened.
    std::vector<ControlCall> calls;
    std::string console;
    std::string openedPath;
    GUID enumeratedClass = {};
    DWORD interfaceDataSize = 0;
    DWORD detailSizeField = 0;
    int setsOpen = 0;
    int handlesClosed = 0;
    int statusReads = 0;             // status reads tried, failed ones included

    static constexpr int kHandle = 0x1234;

    size_t CountCalls(DWORD code) const;

private:
    static FakeCard* s_active;
    friend struct FakeCardCalls;
};

#endif  // VORNA_TESTS_CARDLIB_FAKE_CARD_H
