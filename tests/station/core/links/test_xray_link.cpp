/*
 * Checks the frames the X-ray link sends and how it reads replies, with no serial line involved.
 * Outgoing frames are captured where they would be written, and reply bytes are handed directly to
 * the receive handler, whose reports are noted as text. A value reply does not say what it
 * measures: the link reads it as the kind asked for last, so the order of queries and fed bytes
 * decides each result. The last test lets the poll thread run, which is why the captured frames
 * are kept under a lock.
 */
#include "devices/XRayControler.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

namespace {

// Takes what the link writes instead of putting it on a line.
class CapturingXRay : public CXRayControler
{
public:
    using CXRayControler::CXRayControler;
    // The poll thread calls the Write below, so it has to end before the frames and the lock are
    // destroyed; the base destructor would run too late for that.
    ~CapturingXRay() override { StopPolling(); }
    void Write(const void* data, int length) override
    {
        const unsigned char* p = static_cast<const unsigned char*>(data);
        std::lock_guard<std::mutex> hold(lock);
        frames.emplace_back(p, p + length);
    }
    // The command letters of every frame so far (the poll thread adds to them).
    std::string Commands()
    {
        std::lock_guard<std::mutex> hold(lock);
        std::string letters;
        // Byte 0 is the STX and bytes 1 to 4 are the letters, so each frame adds exactly four
        // characters and the length divided by four is the number of commands.
        for (const auto& f : frames)
            letters.append(f.begin() + 1, f.begin() + 5);
        return letters;
    }
    // Tests that never call Open read this directly; once the poll thread runs, go through
    // Commands, which takes the lock.
    std::vector<std::vector<unsigned char>> frames;

private:
    std::mutex lock;
};

// Gives up after 100 waits of 50 ms, about 5 s. The count is taken once more at the end, so a
// command sent during the last wait still counts.
bool WaitForCommands(CapturingXRay& link, size_t count)
{
    for (int i = 0; i < 100 && link.Commands().size() < 4 * count; ++i)
        Sleep(50);
    return link.Commands().size() >= 4 * count;
}

// One list for all kinds keeps the order of the reports, and text with one decimal avoids
// comparing doubles exactly. There is no lock, so only tests that feed replies from their own
// thread may look at the events.
struct RecordingObserver : CXRayObserver
{
    void OnVoltage(double kV) override { events.push_back("V " + Format(kV)); }
    void OnCurrent(double uA) override { events.push_back("I " + Format(uA)); }
    void OnTemperature(double t) override { events.push_back("T " + Format(t)); }
    void OnXRayStatus(bool on) override { events.push_back(on ? "S on" : "S off"); }
    static std::string Format(double v)
    {
        char text[32];
        snprintf(text, sizeof(text), "%.1f", v);
        return text;
    }
    std::vector<std::string> events;
};

std::vector<unsigned char> Bytes(std::initializer_list<int> list)
{
    return std::vector<unsigned char>(list.begin(), list.end());
}

void Feed(CXRayControler& link, const std::string& bytes)
{
    link.OnReceive(bytes.data(), static_cast<int>(bytes.size()));
}

// The STX is a literal of its own because a hex escape would swallow the digits after it. The nine
// bytes are STX, four digits, the semicolon, two more bytes and the newline.
const std::string kValue0351 = std::string("\x02") + "0351;xx\n"; // 9 bytes
const std::string kValue1025 = std::string("\x02") + "1025;xx\n";

} // namespace

TEST(XRayFrames, CommandsByteForByte)
{
    RecordingObserver observer;
    CapturingXRay link(&observer);
    link.QueryVoltage();
    link.QueryCurrent();
    link.QueryTemperature();
    link.QueryStatus();
    link.SetVoltage(60);
    link.SetCurrent(60);
    link.Enable(true);
    link.Enable(false);
    // The byte before CR LF is a checksum over the letters up to and including the semicolon: the
    // sum is negated, cut to seven bits, and 0x40 is set. For "VMON;" the sum is 0x17B, its
    // negated low byte 0x85, cut to 0x05, which gives 0x45. The voltage set-point goes out in
    // tenths (60 becomes 0600), the current in whole units (60 becomes 0060).
    const std::vector<unsigned char> expected[] = {
        Bytes({0x02, 'V', 'M', 'O', 'N', ';', 0x45, 0x0D, 0x0A}),
        Bytes({0x02, 'I', 'M', 'O', 'N', ';', 0x52, 0x0D, 0x0A}),
        Bytes({0x02, 'T', 'M', 'O', 'N', ';', 0x47, 0x0D, 0x0A}),
        Bytes({0x02, 'S', 'T', 'A', 'T', ';', 0x49, 0x0D, 0x0A}),
        Bytes({0x02, 0x56, 0x52, 0x45, 0x46, 0x20, 0x30, 0x36, 0x30, 0x30, 0x3B, 0x6C, 0x0D, 0x0A}),
        Bytes({0x02, 0x49, 0x52, 0x45, 0x46, 0x20, 0x30, 0x30, 0x36, 0x30, 0x3B, 0x79, 0x0D, 0x0A}),
        Bytes({0x02, 0x45, 0x4E, 0x42, 0x4C, 0x20, 0x31, 0x3B, 0x53, 0x0D, 0x0A}),
        Bytes({0x02, 0x45, 0x4E, 0x42, 0x4C, 0x20, 0x30, 0x3B, 0x54, 0x0D, 0x0A}),
    };
    ASSERT_EQ(link.frames.size(), 8u);
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(link.frames[i], expected[i]) << "frame " << i;
}

TEST(XRayFrames, NumbersKeepFourDigits)
{
    CapturingXRay link(nullptr);
    link.SetCurrent(12345); // higher digits are lost
    link.SetCurrent(-5);    // never a non-digit on the line
    ASSERT_EQ(link.frames.size(), 2u);
    // Offset 5 is the space after the four letters, and offsets 6 to 9 are the digits.
    EXPECT_EQ(std::string(link.frames[0].begin() + 5, link.frames[0].begin() + 10), " 2345");
    EXPECT_EQ(std::string(link.frames[1].begin() + 5, link.frames[1].begin() + 10), " 0000");
}

// The same digits 0351 mean 35.1 as a voltage, sent in tenths, and 351 as a current.
TEST(XRayReplies, ValuesAreReadWithThePendingKind)
{
    RecordingObserver observer;
    CapturingXRay link(&observer);
    link.QueryVoltage();
    Feed(link, kValue0351);
    link.QueryCurrent();
    Feed(link, kValue0351);
    link.QueryTemperature();
    Feed(link, kValue1025);
    link.QueryTemperature();
    Feed(link, std::string("\x02") + "0025;xx\n");
    // Only one kind is pending at a time, so the second query replaces the first.
    link.QueryVoltage();
    link.QueryCurrent(); // the voltage reply comes too late: it counts as the current
    Feed(link, kValue0351);
    EXPECT_EQ(observer.events,
              (std::vector<std::string>{"V 35.1", "I 351.0", "T -1025.0", "T 25.0", "I 351.0"}));
}

TEST(XRayReplies, StatusAndDroppedReplies)
{
    // The length of a reply sorts it: nine bytes are a value, six a status, and other lengths are
    // dropped. A value also needs four digits and a pending value query, which a set-point command
    // does not leave behind.
    struct Case { const char* name; int query; std::string reply; std::vector<std::string> events; };
    const Case cases[] = {
        {"status on", XRAY_STAT, std::string("\x02") + "1;x\r\n", {"S on"}},
        // Six bytes are a state whatever was asked: the generator may report its tube
        // unasked.
        {"status on after a value query", XRAY_VMON, std::string("\x02") + "1;x\r\n", {"S on"}},
        {"status off", XRAY_STAT, std::string("\x02") + "0;x\r\n", {"S off"}},
        {"status neither", XRAY_STAT, std::string("\x02") + "7;x\r\n", {}},
        {"five bytes", XRAY_VMON, std::string("\x02") + "12;\n", {}},
        {"ten bytes", XRAY_VMON, std::string("\x02") + "03511;xx\n", {}},
        {"letters for digits", XRAY_VMON, std::string("\x02") + "0x?1;xx\n", {}},
        {"value after a set-point", XRAY_VREF, kValue0351, {}},
        {"noise before the reply", XRAY_VMON, "zz\n" + kValue0351, {"V 35.1"}},
    };
    for (const Case& c : cases) {
        RecordingObserver observer;
        CapturingXRay link(&observer);
        if (c.query == XRAY_VMON)
            link.QueryVoltage();
        else if (c.query == XRAY_STAT)
            link.QueryStatus();
        else
            link.SetVoltage(60);
        Feed(link, c.reply);
        EXPECT_EQ(observer.events, c.events) << c.name;
    }
}

// A complete reply uses up the pending kind even when it is unreadable. If the kind stayed, a
// later stray value would be reported as the answer to an old query.
TEST(XRayReplies, ADroppedReplyStillClearsThePendingKind)
{
    RecordingObserver observer;
    CapturingXRay link(&observer);
    link.QueryVoltage();
    Feed(link, std::string("\x02") + "12;\n"); // ignored, kind taken
    Feed(link, kValue0351);                    // no query pending any more
    EXPECT_TRUE(observer.events.empty());
}

TEST(XRayReplies, SplitRepliesAreDispatchedWhenTheirEndArrives)
{
    // Only the newline ends a reply. In the third split the CR is just one of the two bytes after
    // the semicolon, so the reply still has nine bytes, and the junk before the STX is not
    // counted.
    const std::vector<std::vector<std::string>> splits = {
        {"\x02" "03", "51;xx\n"},
        {"\x02", "0351;xx\n"},                    // a lone STX at the end of a chunk
        {"junk\x02" "0", "35", "1;x\r", "\n"},
    };
    for (const auto& chunks : splits) {
        RecordingObserver observer;
        CapturingXRay link(&observer);
        link.QueryVoltage();
        for (const std::string& chunk : chunks)
            Feed(link, chunk);
        EXPECT_EQ(observer.events, std::vector<std::string>{"V 35.1"}) << chunks[0];
    }
}

TEST(XRayReplies, AChunkWithOneReplyAndTheStartOfTheNext)
{
    RecordingObserver observer;
    CapturingXRay link(&observer);
    link.QueryVoltage();
    // The start of the second reply stays buffered across the next query. Its kind is taken when
    // the newline arrives, not at the STX, so 0060 is read as a current although it began before
    // the current was asked for.
    Feed(link, kValue0351 + "\x02" "00");
    link.QueryCurrent();
    Feed(link, "60;xx\n");
    EXPECT_EQ(observer.events, (std::vector<std::string>{"V 35.1", "I 60.0"}));
}

TEST(XRayLink, PollingRunsWithoutAPortAndStopsWithTheLink)
{
    RecordingObserver observer;
    auto* link = new CapturingXRay(&observer);
    // The empty name makes Open fail, yet polling starts, so the cycle can be watched without a
    // port.
    EXPECT_EQ(link->Open(L"", 9600, 8, 0, 2), SERIAL_BAD_NAME);
    ASSERT_TRUE(WaitForCommands(*link, 2)); // polls all the same

    // A pause holds the cycle; it then goes on with the next quantity.
    link->m_bPaused = true;
    Sleep(400); // a pass that had passed the check may still send
    const size_t paused = link->Commands().size();
    Sleep(800);
    EXPECT_EQ(link->Commands().size(), paused);
    link->m_bPaused = false;
    // Waits for two commands beyond those sent before the pause, so the check below covers the
    // step across it.
    ASSERT_TRUE(WaitForCommands(*link, paused / 4 + 2));

    // A copy, because the poll thread goes on adding commands during the check.
    const std::string commands = link->Commands();
    const std::string cycle = "VMONIMONTMONSTAT";
    // The cycle is 16 letters long, so the command at offset 20 is compared with offset 4, IMON. A
    // quantity skipped or repeated after the pause would shift all later ones.
    for (size_t at = 0; at < commands.size(); at += 4)
        EXPECT_EQ(commands.substr(at, 4), cycle.substr(at % 16, 4)) << "command " << at / 4;
    delete link; // joins the poll thread; nothing may touch the link afterwards
}
