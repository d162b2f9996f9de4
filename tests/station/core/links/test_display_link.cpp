/*
 * Checks how a thickness is packed into two bytes of decimal digits and sent to a display as an
 * address byte followed by the data. The receiver tells the two apart by parity, so the line is
 * switched to mark parity before the address and to space parity before the data. A recording
 * subclass stands in for the port and keeps switches and writes in one list, which lets the tests
 * compare their order.
 */
#include "devices/DispControler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// Records the parity of every line change and every write, in order, without a port.
class RecordingDisplay : public CDispControler
{
public:
    void Write(const void* data, int length) override
    {
        const unsigned char* p = static_cast<const unsigned char*>(data);
        std::string text = "write";
        for (int i = 0; i < length; ++i) {
            char hex[4];
            // A space, two hex digits and the terminator fill the four characters exactly.
            snprintf(hex, sizeof(hex), " %02X", p[i]);
            text += hex;
        }
        events.push_back(text);
    }
    std::vector<std::string> events;
    // A line that will not take this parity (-1: takes every parity).
    int refusedParity = -1;
    bool realLine = false; // use the port's own settings (none while closed)

protected:
    BOOL GetLineSettings(DCB& dcb) override
    {
        // The port is never opened here, so the base class cannot read any settings and the
        // message has to stop before its first write.
        if (realLine)
            return CDispControler::GetLineSettings(dcb);
        dcb = current;
        return TRUE;
    }
    BOOL SetLineSettings(DCB& dcb) override
    {
        // Refusing before the settings are stored leaves the old parity in force and records no
        // event.
        if (dcb.Parity == refusedParity)
            return FALSE;
        current = dcb;
        events.push_back(dcb.Parity == MARKPARITY ? "mark" : dcb.Parity == SPACEPARITY ? "space" : "other");
        return TRUE;
    }

private:
    DCB current = {sizeof(DCB)};
};

} // namespace

TEST(DisplayBcd, BytesForATableOfThicknesses)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The four half-bytes are units, tenths, hundredths and thousandths. 2.675 is stored slightly
    // below its decimal value and must still end in 75. For 25.375 the low 4 bits of 25 are 9,
    // giving 93 75. Negative values show as zero.
    struct { double mm; int d1, d2; } cases[] = {
        {5.123, 0x51, 0x23}, {0.0, 0x00, 0x00}, {9.999, 0x99, 0x99},
        {1.001, 0x10, 0x01}, {2.675, 0x26, 0x75}, {0.1 + 0.2, 0x03, 0x00},
        {4.0009, 0x40, 0x00}, // cut, not rounded
        {0.0025, 0x00, 0x02},
        // 10 mm and more: the integer part's low 4 bits, as in 12.5 -> C5 00; a
        // countdown of 150 s goes out as 15.0.
        {12.5, 0xC5, 0x00},   {10.0, 0xA0, 0x00}, {15.0, 0xF0, 0x00},
        {25.375, 0x93, 0x75}, {16.0, 0x00, 0x00},
        {-0.5, 0x00, 0x00}, {-1e-12, 0x00, 0x00},
    };
    for (auto c : cases) {
        // Filled with FF so that a byte left unwritten cannot pass for the expected 00.
        BYTE data[2] = {0xFF, 0xFF};
        ASSERT_TRUE(CDispControler::EncodeThickness(c.mm, data)) << c.mm;
        EXPECT_EQ(data[0], c.d1) << c.mm;
        EXPECT_EQ(data[1], c.d2) << c.mm;
    }
    for (double bad : {nan, std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
        BYTE data[2];
        EXPECT_FALSE(CDispControler::EncodeThickness(bad, data));
    }
}

TEST(DisplayBcd, EveryThousandthUpToTenShowsItsOwnDigits)
{
    // Most thousandths have no exact binary form, so cutting off digits without care would show
    // some of them one too low.
    for (int micro = 0; micro <= 9999; ++micro) {
        BYTE data[2];
        CDispControler::EncodeThickness(micro / 1000.0, data);
        int shown = (data[0] >> 4) * 1000 + (data[0] & 15) * 100 + (data[1] >> 4) * 10 + (data[1] & 15);
        ASSERT_EQ(shown, micro);
    }
}

TEST(DisplayMessage, AddressWithMarkParityThenDataWithSpaceParity)
{
    struct { int code; double mm; std::vector<std::string> events; } cases[] = {
        {0, 5.123, {"mark", "write A0", "space", "write 51 23"}},
        {1, 9.999, {"mark", "write A1", "space", "write 99 99"}},
        {8, 0.0, {"mark", "write A8", "space", "write 00 00"}},
        {0, std::nan(""), {}},
    };
    // The address is A0 plus the code. A NaN sends nothing, not even the address.
    for (const auto& c : cases) {
        RecordingDisplay display;
        display.SendThickness(c.code, c.mm);
        EXPECT_EQ(display.events, c.events) << c.code << " " << c.mm;
    }
}

TEST(DisplayMessage, APartWhoseParityCannotBeSetIsSkipped)
{
    // The two parts are independent: a refused mark parity drops the address but not the data, and
    // the reverse.
    struct { const char* name; int refused; bool realLine; std::vector<std::string> events; } cases[] = {
        {"no mark parity: data only", MARKPARITY, false, {"space", "write 12 34"}},
        {"no space parity: address only", SPACEPARITY, false, {"mark", "write A1"}},
        {"closed port: settings unreadable", -1, true, {}},
    };
    for (const auto& c : cases) {
        RecordingDisplay display;
        display.refusedParity = c.refused;
        display.realLine = c.realLine;
        display.SendThickness(1, 1.234);
        EXPECT_EQ(display.events, c.events) << c.name;
    }
}
