// Target frames end to end: the gauge control's simulator sends two frames (junk in
// front, each split over two writes) on a pseudo-terminal; the main window's link
// applies both targets and writes the task rows; the window going closes the link.
#include "ui_fixture.h"

#include "app/AgcFrames.h"
#include "app/VORNADlg.h"

#include "config/Config.h"
#include "devices/AgcControler.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <mutex>
#include <set>
#include <utility>

namespace
{
TEST(AgcLine, FramesFromTheSimulatorSetTheTargets)
{
    const char* port = std::getenv("VORNA_AGC_PORT");
    ASSERT_TRUE(port != nullptr) << "run under tools/devices/run_with_devices.py";
    uitest::Database();
    uitest::ClearTables();
    uitest::Exec("insert into vrx_task (ct_id, ct_channel, ct_dream_distance) values (1, 0, 2.0), (2, 1, 2.0)");

    // The main window owns the link as the start-up makes it (no window here: the
    // targets go to the configuration record).
    CVORNADlg* window = new CVORNADlg();
    CAGCControler* link = new CAGCControler(window);
    window->m_pAgc = link;
    ASSERT_EQ(0, link->Open(CString(port), 19200, 8, ONESTOPBIT, 0));
    link->Write("!", 1); // the simulator starts sending
    CConfig* config = CConfig::GetInstance();
    for (int i = 0; i < 100 && !(config->m_dTarget[0] == 5.01 && config->m_dTarget[1] == 4.99); ++i)
        ::Sleep(100);
    // The window going closes the link first: its receive thread no longer calls it.
    delete window;
    EXPECT_FALSE(link->IsOpen());
    delete link;
    EXPECT_EQ(5.01, config->m_dTarget[0]);
    EXPECT_EQ(4.99, config->m_dTarget[1]);
    EXPECT_EQ("5.01", uitest::Scalar("select ct_dream_distance from vrx_task where ct_channel=0"));
    EXPECT_EQ("4.99", uitest::Scalar("select ct_dream_distance from vrx_task where ct_channel=1"));
}

// The main window as the link's observer. A chunk holds up to ten frames, so the
// stored targets after it show only the last: a parser of the same kind beside the
// window's own, fed the same chunks, lists every frame taken.
class TargetWatchingWindow : public CVORNADlg
{
public:
    typedef std::pair<double, double> Pair;

    void OnAgcData(const char* data, int length) override
    {
        {
            std::lock_guard<std::mutex> hold(m_lock);
            m_beside.Feed(data, length, [this](double t0, double t1) { m_taken.insert(Pair(t0, t1)); });
            ++m_chunks;
            m_idlesSinceChunk = 0;
        }
        CVORNADlg::OnAgcData(data, length);
    }
    void OnAgcIdle() override
    {
        {
            std::lock_guard<std::mutex> hold(m_lock);
            m_beside.Idle([this](double t0, double t1) { m_taken.insert(Pair(t0, t1)); });
        }
        CVORNADlg::OnAgcIdle();
        std::lock_guard<std::mutex> hold(m_lock);
        ++m_idlesSinceChunk;
    }
    // The window has handled a quiet line after the last chunk: a frame held for the next
    // frame's mark has been taken or dropped by then.
    BOOL QuietAfterLastChunk()
    {
        std::lock_guard<std::mutex> hold(m_lock);
        return m_chunks > 0 && m_idlesSinceChunk > 0;
    }
    std::set<Pair> Taken()
    {
        std::lock_guard<std::mutex> hold(m_lock);
        return m_taken;
    }
    int Chunks()
    {
        std::lock_guard<std::mutex> hold(m_lock);
        return m_chunks;
    }

private:
    std::mutex m_lock;
    CAgcFrameParser m_beside;
    std::set<Pair> m_taken;
    int m_chunks = 0;
    int m_idlesSinceChunk = 0;
};

TEST(AgcLine, DamagedFramesNeverSetATarget)
{
    // 150 frames, every other one at most damaged at random (a byte lost, the frame
    // cut short, junk in front, extra bytes after), the last one whole. Without the
    // check of the next frame's mark, a lost digit reads 5.000 / 4.980 as 5.004 /
    // 9.800 and the like.
    const char* port = std::getenv("VORNA_HOSTILE_AGC_PORT");
    ASSERT_TRUE(port != nullptr) << "run under tools/devices/run_with_devices.py";
    uitest::Database();
    uitest::ClearTables();
    uitest::Exec("insert into vrx_task (ct_id, ct_channel, ct_dream_distance) values (1, 0, 2.0), (2, 1, 2.0)");
    CConfig* config = CConfig::GetInstance();
    config->m_dTarget[0] = 2.0;
    config->m_dTarget[1] = 2.0;

    TargetWatchingWindow* window = new TargetWatchingWindow();
    CAGCControler* link = new CAGCControler(window);
    window->m_pAgc = link;
    ASSERT_EQ(0, link->Open(CString(port), 19200, 8, ONESTOPBIT, 0));
    link->Write("!", 1);
    // About 5 s of frames. The stream has ended once the last pair is taken and the window
    // has handled the quiet line after it: a second without a chunk was not enough on a
    // loaded machine, where the quiet line's turn came after the link was closed.
    const TargetWatchingWindow::Pair last(1.234, 5.678);
    for (int i = 0; i < 3000 && !(window->Taken().count(last) != 0 && window->QuietAfterLastChunk()); ++i)
        ::Sleep(100);
    // The link goes first: this window's own parts go before its base closes it.
    link->Close();
    const std::set<TargetWatchingWindow::Pair> taken = window->Taken();
    delete window;
    delete link;

    // Only the three pairs the simulator sends, each of them taken.
    const std::set<TargetWatchingWindow::Pair> sent = {{5.0, 4.98}, {5.01, 4.99}, {1.234, 5.678}};
    EXPECT_EQ(sent, taken);
    // Frame 150 is the third pair, sent whole.
    EXPECT_EQ(1.234, config->m_dTarget[0]);
    EXPECT_EQ(5.678, config->m_dTarget[1]);
    EXPECT_EQ("1.234", uitest::Scalar("select ct_dream_distance from vrx_task where ct_channel=0"));
    EXPECT_EQ("5.678", uitest::Scalar("select ct_dream_distance from vrx_task where ct_channel=1"));
}
}
