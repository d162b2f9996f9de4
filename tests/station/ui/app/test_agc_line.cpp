// Target frames end to end: the gauge control's simulator sends two frames (junk in
// front, each split over two writes) on a pseudo-terminal; the main window's link
// applies both targets and writes the task rows; the window going closes the link.
#include "ui_fixture.h"

#include "app/VORNADlg.h"

#include "config/Config.h"
#include "devices/AgcControler.h"

#include <gtest/gtest.h>

#include <cstdlib>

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
}
