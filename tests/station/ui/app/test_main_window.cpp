// The main window's own logic: target frames, the deviation code table, the card
// library through a fake with the real ordinals, the layout of the channels (and its
// guard before they exist), Enter, and the targets a frame applies.
#include "ui_fixture.h"
#include "station_log.h"

#include "app/AgcFrames.h"
#include "app/AnalogOutput.h"
#include "app/AppRes.h"
#include "app/VORNADlg.h"

#include "channel/Channel.h"
#include "config/Config.h"

#include <gtest/gtest.h>
#include <gdiplus.h>

#include "database/AdoDatabase.h"

#include <cmath>
#include <thread>
#include <limits>
#include <utility>
#include <vector>

namespace
{
typedef std::vector<std::pair<double, double>> Targets;

Targets Feed(CAgcFrameParser& parser, const std::string& chunk)
{
    Targets applied;
    parser.Feed(chunk.data(), static_cast<int>(chunk.size()),
                [&](double t0, double t1) { applied.push_back(std::make_pair(t0, t1)); });
    return applied;
}

TEST(AgcFrames, DecodeSkipAndRefuseAsTheTableSays)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> chunks;
        Targets expected; // after the last chunk, all frames in order
        int pending;
    };
    const Case cases[] = {
        {"one frame", {"%50004980xyz"}, {{5.0, 4.98}}, 0},
        {"junk before the mark", {"xy%50004980abc"}, {{5.0, 4.98}}, 0},
        {"split over two chunks", {"%5000", "4980abc"}, {{5.0, 4.98}}, 0},
        {"two frames, both applied in order", {"%50004980000%50104990000"}, {{5.0, 4.98}, {5.01, 4.99}}, 0},
        {"a mark and fewer than 11 bytes waits", {"%5000498000"}, {}, 11},
        {"marks in the unread bytes", {"%00019999%%%"}, {{0.001, 9.999}}, 0},
        {"letters in a digit place: refused", {"%5a004980xyz"}, {}, 11},
        {"minus in a digit place: refused, resync at the next mark", {"%-12349800%50004980xyz"}, {{5.0, 4.98}}, 0},
        {"a mark inside a refused frame starts the next", {"%12%500049801234"}, {{5.0, 4.98}}, 1},
        {"blank in the second target: refused", {"%5000 980abc%10002000abc"}, {{1.0, 2.0}}, 0},
        // A frame that lost a byte is completed by the next one: the mark that follows
        // shows it was cut short, and the digits after that mark are the next targets.
        {"a lost digit of channel 0: 5.004 / 9.800 is not taken", {"%5004980000%50104990000"}, {{5.01, 4.99}}, 0},
        {"a lost digit of channel 1: 5.000 / 4.900 is not taken", {"%5000490000%50104990000"}, {{5.01, 4.99}}, 0},
        {"a lost unread byte costs that frame only", {"%5000498000%50104990000"}, {{5.01, 4.99}}, 0},
        {"two lost digits: 5.049 / 8.000 is not taken", {"%504980000%50104990000"}, {{5.01, 4.99}}, 0},
        {"a frame cut after its targets", {"%50004980%50104990000"}, {{5.01, 4.99}}, 0},
        {"the digits after a mark in the unread bytes are waited for",
         {"%5004980000%", "5010", "4990000"}, {{5.01, 4.99}}, 0},
        {"still waiting for them", {"%5004980000%", "5010"}, {}, 16},
        {"a mark in the unread bytes that starts no frame", {"%500049800%x%50104990000"}, {{5.0, 4.98}, {5.01, 4.99}}, 0},
        {"an over-long frame: its extra bytes are skipped", {"%50004980000000%50104990000"}, {{5.0, 4.98}, {5.01, 4.99}}, 0},
        {"a burst of junk with stray marks", {"\xff\x80%%%zz%5%12%50004980000"}, {{5.0, 4.98}}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CAgcFrameParser parser;
        Targets applied;
        for (const std::string& chunk : c.chunks)
        {
            Targets part = Feed(parser, chunk);
            applied.insert(applied.end(), part.begin(), part.end());
        }
        EXPECT_EQ(c.expected, applied);
        EXPECT_EQ(c.pending, parser.Pending());
    }
}

TEST(AgcFrames, AQuietLineEndsAnUnfinishedFrame)
{
    struct Case
    {
        const char* name;
        std::string before, after; // fed before and after the quiet spell
        Targets atIdle, afterwards;
    };
    const Case cases[] = {
        // Without the quiet spell the junk completes the cut frame as 5.004 / 9.800.
        {"a frame that lost a digit goes", "%5004980000", "xy%50104990000", {}, {{5.01, 4.99}}},
        {"a frame that lost its unread bytes goes", "%50004980", "xy%50104990000", {}, {{5.01, 4.99}}},
        {"a frame waiting behind a mark in its unread bytes is taken", "%500049800%12", "xy%50104990000",
         {{5.0, 4.98}}, {{5.01, 4.99}}},
        {"junk goes", "xyz", "%50104990000", {}, {{5.01, 4.99}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CAgcFrameParser parser;
        EXPECT_EQ(Targets(), Feed(parser, c.before));
        Targets atIdle;
        parser.Idle([&](double t0, double t1) { atIdle.push_back(std::make_pair(t0, t1)); });
        EXPECT_EQ(c.atIdle, atIdle);
        EXPECT_EQ(0, parser.Pending());
        EXPECT_EQ(c.afterwards, Feed(parser, c.after));
    }
}

TEST(AgcFrames, TargetsAreTheNearestDoublesOfTheirText)
{
    CAgcFrameParser parser;
    Targets applied = Feed(parser, "%49801234abc");
    ASSERT_EQ(1u, applied.size());
    EXPECT_EQ(4.98, applied[0].first);
    EXPECT_EQ(1.234, applied[0].second);
}

TEST(DeviationCode, TableOfCodes)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        double thickness, target;
        bool calibrating;
        int code;
        bool live;
    } cases[] = {
        {0.05, 0.0, false, 3072, true},   // dev exactly 5
        {5.05, 5.0, false, 3071, true},   // dev 4.999999999999982, cut toward zero
        {5.025, 5.0, false, 2560, true},
        {5.0, 5.0, false, 2048, true},
        {5.1, 5.0, false, 4095, true},    // +10 would be 4096: limited
        {7.0, 5.0, false, 4095, true},
        {4.9, 5.0, false, 0, true},
        {3.0, 5.0, false, 0, true},
        {5.05, 5.0, true, 2048, true},    // a calibration run sends no deviation
        {nan, 5.0, false, 2048, true},    // no number, no deviation
        {inf, 5.0, false, 2048, true},
        {5.05, nan, false, 2048, true},
        {0.0, 5.0, false, 2048, true},    // no reading yet: not "10 below"
        {-1.0, 5.0, false, 2048, true},
        {5.05, 5.0, false, 2048, false},  // the probe lost: the last thickness is no reading
        {4.9, 5.0, false, 2048, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.thickness << " against " << c.target << (c.calibrating ? " calibrating" : "")
                     << (c.live ? "" : " no reading"));
        EXPECT_EQ(c.code, ChannelOutputCode(c.live, c.thickness, c.target, c.calibrating));
    }
    EXPECT_EQ(0, DeviationCode(0.0, 5.0)); // the bare table: 5 mm below is the bottom
}

using uitest::FakeCard;

TEST(CardLibrary, OpensWritesAndClosesThroughTheImportTable)
{
    // The program was linked against KD2041.dll: the fake of that name beside it is
    // the one loaded, with nothing loaded by hand.
    FakeCard fake;
    ASSERT_TRUE(fake.IsLoaded());
    fake.reset(0x2041);
    CCardLibrary library;
    ADBoard board;
    board.m_nType = 0;
    board.m_pLibrary = &library;
    board.m_hDevice = library.OpenDevice(0);
    board.m_bOpen = board.m_hDevice != -1;
    EXPECT_EQ(0x2041, board.m_hDevice);
    library.DA(board.m_hDevice, 1, ChannelOutputCode(true, 5.05, 5.0, false));
    board.Close();
    board.Close(); // closed already: no second call
    int closed = 0;
    EXPECT_EQ((std::vector<FakeCard::Call>{{0x2041, 1, 3071}}), fake.Calls(&closed));
    EXPECT_EQ(1, closed);

    fake.reset(-1);
    EXPECT_EQ(-1, library.OpenDevice(0)) << "no card";
}

// The main window on its template, hidden, with only the steps a test asks for.
class TestMainWindow : public CVORNADlg
{
public:
    using CVORNADlg::CreateChannels;
    using CVORNADlg::OpenCard;
    using CVORNADlg::OutputDeviation;
    using CVORNADlg::PreTranslateMessage;

    BOOL CreateHidden()
    {
        HRSRC found = ::FindResourceW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDD_VORNA_DIALOG), RT_DIALOG);
        if (found == NULL)
            return FALSE;
        const DWORD size = ::SizeofResource(AfxGetResourceHandle(), found);
        const BYTE* data = static_cast<const BYTE*>(::LockResource(::LoadResource(AfxGetResourceHandle(), found)));
        m_template.assign(data, data + size);
        // DLGTEMPLATEEX: version, signature, help id, extended style, then the style.
        DWORD* style = reinterpret_cast<DWORD*>(&m_template[12]);
        *style &= ~WS_VISIBLE;
        return CreateIndirect(reinterpret_cast<LPCDLGTEMPLATE>(m_template.data()), NULL);
    }
    CRect Place(CWnd& child)
    {
        CRect rect;
        child.GetWindowRect(&rect);
        ScreenToClient(&rect);
        return rect;
    }

protected:
    BOOL OnInitDialog() override
    {
        CQVTPDialog::OnInitDialog();
        return TRUE;
    }

private:
    std::vector<BYTE> m_template;
};

class MainWindow : public testing::Test
{
protected:
    void SetUp() override
    {
        uitest::StartGdiplus();
        uitest::Database();
        uitest::ClearTables();
    }
};

TEST_F(MainWindow, LayoutWaitsForTheChannelsThenStacksTheShownOnes)
{
    TestMainWindow window;
    ASSERT_TRUE(window.CreateHidden());
    window.SetWindowPos(NULL, 0, 0, 1000, 800, SWP_NOZORDER | SWP_NOACTIVATE);
    CRect client;
    window.GetClientRect(&client);
    ASSERT_EQ(CSize(1000, 800), client.Size());

    // Before the channels exist the size handling runs Layout: it must leave the
    // buttons where the template put them (the System button has id 1003, which the
    // first channel takes later).
    const CRect before = window.Place(window.m_btnSystem);
    window.Layout();
    EXPECT_EQ(before, window.Place(window.m_btnSystem));

    window.CreateChannels();
    CConfig::GetInstance()->m_nChannels = 3;
    window.Layout();
    // Buttons: x from (1000 - 582) / 2 = 209, 86 apart, 76 square, at the top.
    SButton* const buttons[] = {&window.m_btnTask,    &window.m_btnDevice, &window.m_btnUser, &window.m_btnCalib,
                                &window.m_btnChannel, &window.m_btnSystem, &window.m_btnExit};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(CRect(209 + 86 * i, 0, 209 + 86 * i + 76, 76), window.Place(*buttons[i])) << "button " << i;
    // per = (800 - 76 - 16) / 3 = 236; windows 232 high at 78, 314, 550; 1000 - 68 wide.
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(CRect(34, 78 + 236 * i, 966, 78 + 236 * i + 232), window.Place(window.m_pChannels[i])) << i;
        EXPECT_TRUE(window.m_pChannels[i].GetStyle() & WS_VISIBLE);
    }
    for (int i = 3; i < kChannelCount; ++i)
        EXPECT_FALSE(window.m_pChannels[i].GetStyle() & WS_VISIBLE) << i;

    // A count outside 1..6 does not divide by zero or reach past the array.
    CConfig::GetInstance()->m_nChannels = 0;
    window.Layout();
    EXPECT_EQ(CRect(34, 78, 966, 78 + 708 - 4), window.Place(window.m_pChannels[0]));
    CConfig::GetInstance()->m_nChannels = 2;

    // Enter does nothing in the main window.
    MSG enter = {window.m_hWnd, WM_KEYDOWN, VK_RETURN, 0};
    EXPECT_TRUE(window.PreTranslateMessage(&enter));

    // Channels without a reading send the neutral code on both outputs.
    FakeCard fake;
    fake.reset(0x77);
    window.OpenCard();
    ASSERT_TRUE(window.m_pBoard != nullptr);
    window.OutputDeviation();
    EXPECT_EQ((std::vector<FakeCard::Call>{{0x77, 0, 2048}, {0x77, 1, 2048}}), fake.Calls());
    window.DestroyWindow();
}

TEST_F(MainWindow, NoCardMeansNoBoardAndNoOutput)
{
    FakeCard fake;
    fake.reset(-1);
    TestMainWindow window;
    window.OpenCard();
    EXPECT_TRUE(window.m_pBoard == nullptr);
    window.OutputDeviation();
    EXPECT_TRUE(fake.Calls().empty());
}

TEST_F(MainWindow, TargetFramesSetBothChannelsAndTheirTaskRows)
{
    uitest::Exec("insert into vrx_task (ct_id, ct_channel, ct_dream_distance) values (1, 0, 2.0), (2, 1, 2.0), "
                 "(3, 2, 2.0)");
    TestMainWindow window; // no window: the targets go to the configuration record
    const std::string chunk = "xy%50004980abc%5010";
    window.OnAgcData(chunk.data(), static_cast<int>(chunk.size()));
    EXPECT_EQ(5.0, CConfig::GetInstance()->m_dTarget[0]);
    EXPECT_EQ(4.98, CConfig::GetInstance()->m_dTarget[1]);
    EXPECT_EQ("5.0", uitest::Scalar("select ct_dream_distance from vrx_task where ct_channel=0"));
    EXPECT_EQ("4.98", uitest::Scalar("select ct_dream_distance from vrx_task where ct_channel=1"));
    EXPECT_EQ("2.0", uitest::Scalar("select ct_dream_distance from vrx_task where ct_channel=2"));

    const std::string rest = "4990abc";
    window.OnAgcData(rest.data(), static_cast<int>(rest.size()));
    EXPECT_EQ(5.01, CConfig::GetInstance()->m_dTarget[0]);
    EXPECT_EQ(4.99, CConfig::GetInstance()->m_dTarget[1]);
    EXPECT_EQ("4.99", uitest::Scalar("select ct_dream_distance from vrx_task where ct_channel=1"));
}
}

namespace
{
// The main window as the start-up runs it, with steps on idle turns.
class RunningMainWindow : public CVORNADlg
{
public:
    uitest::Steps steps;

protected:
    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM) { return steps.Run(); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(RunningMainWindow, CVORNADlg)
    ON_MESSAGE(WM_KICKIDLE, &RunningMainWindow::OnKickIdle)
END_MESSAGE_MAP()

TEST_F(MainWindow, StartsFullScreenWithFacesTooltipsAndAboutAndTheExitButtonEndsIt)
{
    // No card: the board stays closed and the window works on.
    FakeCard fake;
    fake.reset(-1);
    RunningMainWindow window;
    CString title, aboutItem;
    CRect windowRect, work;
    std::vector<CString> captions, tooltips;
    std::vector<UINT> faceWidths;
    bool boardMissing = false, timerRuns = false;
    window.steps.steps = {
        [&] {
            window.GetWindowText(title);
            window.GetWindowRect(&windowRect);
            MONITORINFO monitor = {sizeof(monitor)};
            ::GetMonitorInfoW(::MonitorFromWindow(window.m_hWnd, MONITOR_DEFAULTTOPRIMARY), &monitor);
            work = monitor.rcWork;
            CMenu* menu = window.GetSystemMenu(FALSE);
            if (menu != nullptr)
                menu->GetMenuString(0x10, aboutItem, MF_BYCOMMAND);
            for (SButton* button : {&window.m_btnTask, &window.m_btnDevice, &window.m_btnUser, &window.m_btnCalib,
                                    &window.m_btnChannel, &window.m_btnSystem, &window.m_btnExit})
            {
                CString caption;
                button->GetWindowText(caption);
                captions.push_back(caption);
                tooltips.push_back(button->m_strTooltip);
                Gdiplus::Bitmap* face = button->m_pImage ? static_cast<Gdiplus::Bitmap*>(*button->m_pImage) : nullptr;
                faceWidths.push_back(face ? face->GetWidth() : 0);
            }
            boardMissing = window.m_pBoard == nullptr;
            timerRuns = window.KillTimer(CVORNADlg::IDT_DEVIATION_OUTPUT) != FALSE;
        },
        [&] { ::SendMessage(window.m_btnExit.m_hWnd, BM_CLICK, 0, 0); },
    };
    EXPECT_EQ(IDCANCEL, window.DoModal());
    EXPECT_EQ(CString(L"测厚仪"), title);
    EXPECT_EQ(work, windowRect);
    EXPECT_EQ(CString(L"&About VORNA..."), aboutItem);
    EXPECT_EQ((std::vector<CString>{L"任务", L"设备", L"用户", L"标定", L"通道", L"系统设置", L"退出"}), captions);
    EXPECT_EQ(captions, tooltips);
    EXPECT_EQ(std::vector<UINT>(7, 76), faceWidths);
    EXPECT_TRUE(boardMissing);
    EXPECT_TRUE(timerRuns);
    EXPECT_TRUE(window.m_pAgc != nullptr); // kept, though its port could not open
}

TEST_F(MainWindow, PaintsItsBackgroundTheChannelFrameAndTheStatusStrip)
{
    FakeCard fake;
    fake.reset(-1);
    RunningMainWindow window;
    CRect client;
    COLORREF background = 0, frameEdge = 0, frameInside = 0;
    std::vector<COLORREF> separators;
    std::vector<int> textPixels;
    window.steps.steps = {
        [&] {
            window.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            window.GetClientRect(&client);
            CClientDC dc(&window);
            background = dc.GetPixel(5, 5);
            // The frame behind the channels runs from x 30; the channels start at 34.
            const int y = client.top + 76 + 100;
            frameEdge = dc.GetPixel(30, y);
            frameInside = dc.GetPixel(32, y);
            // The status strip: three cells of (W - 60) / 3, each after a white line.
            const int top = client.bottom - 16, cell = (client.Width() - 60) / 3;
            for (int k = 0; k < 3; ++k)
            {
                separators.push_back(dc.GetPixel(30 + k * cell, top + 8));
                // Text strokes are smoothed: light pixels, far from the strip's grey.
                int light = 0;
                for (int x = 30 + k * cell + 10; x < 30 + (k + 1) * cell; ++x)
                    for (int yy = top; yy < client.bottom; ++yy)
                    {
                        const COLORREF c = dc.GetPixel(x, yy);
                        light += GetRValue(c) >= 160 && GetGValue(c) >= 160 && GetBValue(c) >= 160;
                    }
                textPixels.push_back(light);
            }
        },
        [&] { window.EndDialog(IDCANCEL); },
    };
    EXPECT_EQ(IDCANCEL, window.DoModal());
    EXPECT_EQ(RGB(53, 53, 57), background);
    EXPECT_EQ(RGB(0, 0, 0), frameEdge) << "the frame's outline, the default pen";
    EXPECT_EQ(RGB(255, 255, 255), frameInside) << "the frame's inside, the default brush";
    EXPECT_EQ(std::vector<COLORREF>(3, RGB(255, 255, 255)), separators);
    // Each cell holds its white text (operator, date, state).
    for (int k = 0; k < 3; ++k)
        EXPECT_GT(textPixels[k], 20) << "cell " << k;
}

TEST_F(MainWindow, EnterTypedDoesNothingAndEscEndsTheWindow)
{
    FakeCard fake;
    fake.reset(-1);
    RunningMainWindow window;
    auto tap = [](WORD key) {
        INPUT keys[2] = {};
        keys[0].type = keys[1].type = INPUT_KEYBOARD;
        keys[0].ki.wVk = keys[1].ki.wVk = key;
        keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
        ::SendInput(2, keys, sizeof(INPUT));
    };
    // The keys reach the window in the order typed: Enter first, which must not end it (it
    // would end with IDOK), then Esc, which ends it with IDCANCEL.
    window.steps.steps = {
        [&] {
            window.SetForegroundWindow();
            window.SetFocus();
        },
        [&] {
            tap(VK_RETURN);
            tap(VK_ESCAPE);
        },
    };
    EXPECT_EQ(IDCANCEL, window.DoModal());
}

TEST_F(MainWindow, DevicesThatDoNotOpenAreLoggedAndTheWindowRunsOn)
{
    FakeCard fake;
    fake.reset(-1);
    CConfig* config = CConfig::GetInstance();
    const LinkConfig disp = config->m_disp, agc = config->m_agc;
    config->m_disp.m_strPort = L"COM252";
    config->m_agc.m_strPort = L"COM253";
    const LONGLONG before = stationlog::Size();
    RunningMainWindow window;
    bool linksKept = false;
    window.steps.steps = {
        // Both links stay, to open their ports when the devices appear.
        [&] { linksKept = window.m_pDisp != nullptr && window.m_pAgc != nullptr; },
        [&] { window.EndDialog(IDCANCEL); },
    };
    EXPECT_EQ(IDCANCEL, window.DoModal());
    config->m_disp = disp;
    config->m_agc = agc;
    EXPECT_TRUE(linksKept);
    // Error code 3: the port could not be opened.
    const CString log = stationlog::Since(before);
    for (const wchar_t* line : {L"Open Disp COM252 failed, error code:3.", L"open agc COM253 failed,nRet=3.",
                                L"Channel[0] Open ADBoard[0] failed."})
        EXPECT_NE(-1, log.Find(line)) << CStringA(line).GetString() << " in\n" << CStringA(log).GetString();
}
}

namespace
{
TEST_F(MainWindow, TargetWritesWaitWhileTheUiThreadUsesTheConnection)
{
    uitest::Exec("insert into vrx_task (ct_id, ct_channel, ct_dream_distance) values (1, 0, 2.0), (2, 1, 2.0)");
    TestMainWindow window;
    std::string duringUse;
    {
        // A dialog's statement and the work on its recordset (or a transaction) hold
        // the connection; the receive thread's write comes after it.
        auto use = UDataBase::GetInstance()->LockUse();
        std::thread receive([&] {
            const std::string frame = "%30003100abc";
            window.OnAgcData(frame.data(), static_cast<int>(frame.size()));
        });
        ::Sleep(300);
        duringUse = uitest::Scalar("select ct_dream_distance from vrx_task where ct_channel=0");
        use.unlock();
        receive.join();
    }
    EXPECT_EQ("2.0", duringUse);
    EXPECT_EQ("3.0", uitest::Scalar("select ct_dream_distance from vrx_task where ct_channel=0"));
    EXPECT_EQ("3.1", uitest::Scalar("select ct_dream_distance from vrx_task where ct_channel=1"));
}
}
