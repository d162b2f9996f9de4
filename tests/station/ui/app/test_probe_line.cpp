// Probes that break, end to end: probe simulators on pseudo-terminals send good frames
// for a while, then fall silent, send garbage or send frames with wrong check bytes.
// The channels read them as in the program; the main window's deviation output goes
// through the fake card library, which records every code.
#include "ui_fixture.h"

#include "app/AppRes.h"
#include "app/VORNADlg.h"

#include "channel/Channel.h"
#include "channel/ChannelEngine.h"
#include "channel/ChannelView.h"
#include "config/Config.h"
#include "serial/SerialPort.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace
{
// Deviation of a thickness of 5.05 mm against 5.0 mm: 4.999999999999982 hundredths,
// 4.9999 × 2048 / 10 + 2048 cut toward zero.
const int kLiveCode = 3071;
const int kNeutralCode = 2048;
const int kCard = 0x77;

// The main window on its template, hidden, with its channels and the card only.
class ProbeWindow : public CVORNADlg
{
public:
    using CVORNADlg::CreateChannels;
    using CVORNADlg::OpenCard;
    using CVORNADlg::OutputDeviation;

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

protected:
    BOOL OnInitDialog() override
    {
        CQVTPDialog::OnInitDialog();
        return TRUE;
    }

private:
    std::vector<BYTE> m_template;
};

const char* Port(const char* name)
{
    const char* port = std::getenv(name);
    return port != nullptr ? port : "";
}

class ProbeLine : public testing::Test
{
protected:
    void SetUp() override
    {
        uitest::StartGdiplus();
        uitest::Database();
        uitest::ClearTables();
        CConfig* config = CConfig::GetInstance();
        for (int i = 0; i < kChannelCount; ++i)
        {
            config->m_channels[i] = ChannelConfig();
            config->m_sim[i].m_bEnabled = FALSE;
            config->m_dTarget[i] = 5.0;
        }
        config->m_bRecording = FALSE;
    }

    // Channel c reads a gamma probe on the port; with no calibration points every
    // reading is the zero offset, 5.05 mm.
    static void Probe(int c, const char* port)
    {
        ChannelConfig& channel = CConfig::GetInstance()->m_channels[c];
        channel.m_nProbeId = 1 + c;
        channel.m_nProbeType = 0;
        channel.m_strProbePort = CString(port);
        channel.m_nProbeBaud = 9600;
        channel.m_dZeroOffset = 5.05;
        channel.m_dZeroPeriod = 3600;
    }

    // The simulators wait for a byte before they send: one from here starts them.
    static void Start(const char* port)
    {
        CSerialPort line;
        ASSERT_EQ(0, line.Open(CString(port), 9600, 8, ONESTOPBIT, NOPARITY));
        line.Write("!", 1);
        line.Close();
    }

    // The codes of one output pass of both channels.
    std::vector<int> Output(ProbeWindow& window)
    {
        m_card.reset(kCard);
        window.OutputDeviation();
        std::vector<int> codes;
        for (const uitest::FakeCard::Call& call : m_card.Calls())
        {
            EXPECT_EQ(kCard, call.handle);
            EXPECT_EQ(static_cast<int>(codes.size()), call.channel);
            codes.push_back(call.value);
        }
        return codes;
    }

    // Output passes every 300 ms, as the program's timer runs them, until both channels
    // send `code`, for at most `seconds`; the codes of the last pass.
    std::vector<int> OutputUntil(ProbeWindow& window, int code, double seconds)
    {
        std::vector<int> codes;
        for (int pass = 0; pass * 0.3 < seconds; ++pass)
        {
            codes = Output(window);
            if (codes == std::vector<int>{code, code})
                break;
            ::Sleep(300);
        }
        return codes;
    }

    // Both channels read their probes until these have sent their good frames (10 s)
    // and then their fault for longer than the comm-lost time.
    void RunIntoTheFaults(ProbeWindow& window)
    {
        ASSERT_TRUE(window.CreateHidden());
        m_card.reset(kCard);
        window.OpenCard();
        ASSERT_TRUE(window.m_pBoard != nullptr);
        window.CreateChannels();

        EXPECT_EQ((std::vector<int>{kLiveCode, kLiveCode}), OutputUntil(window, kLiveCode, 8.0))
            << "the good frames give the deviation";
        for (int c = 0; c < 2; ++c)
            EXPECT_EQ(L"5.050", ActualTile(window, c)) << c;

        // The fault starts 10 s after the start; the comm-lost time is 4.16 s.
        EXPECT_EQ((std::vector<int>{kNeutralCode, kNeutralCode}), OutputUntil(window, kNeutralCode, 20.0))
            << "no valid frame: no deviation";
        // And it stays so while the fault lasts.
        for (int pass = 0; pass < 5; ++pass)
        {
            ::Sleep(300);
            EXPECT_EQ((std::vector<int>{kNeutralCode, kNeutralCode}), Output(window)) << pass;
        }
        for (int c = 0; c < 2; ++c)
        {
            SCOPED_TRACE(c);
            SChannel& channel = window.m_pChannels[c];
            EXPECT_FALSE(channel.HasReading());
            EXPECT_EQ(L"通讯中断", ActualTile(window, c));
            int code = -1;
            double shown = -1.0;
            channel.GetEngine()->GetDisplayValue(code, shown);
            EXPECT_EQ(c, code);
            EXPECT_EQ(0.0, shown) << "the screens show 0.000, not the last thickness";
        }
        ShowForALook(window);
        window.DestroyWindow();
    }

    // With VORNA_SHOW_SECONDS set, the window is shown that long for a screenshot.
    static void ShowForALook(ProbeWindow& window)
    {
        const char* seconds = std::getenv("VORNA_SHOW_SECONDS");
        if (seconds == nullptr)
            return;
        window.SetWindowPos(NULL, 0, 0, 1280, 1000, SWP_NOZORDER | SWP_SHOWWINDOW);
        window.Layout();
        const DWORD end = ::GetTickCount() + static_cast<DWORD>(std::atoi(seconds)) * 1000;
        MSG msg;
        while (::GetTickCount() < end)
        {
            while (::PeekMessageW(&msg, NULL, 0, 0, PM_REMOVE))
            {
                ::TranslateMessage(&msg);
                ::DispatchMessageW(&msg);
            }
            ::Sleep(20);
        }
    }

    static CString ActualTile(ProbeWindow& window, int c)
    {
        return window.m_pChannels[c].GetTile(TILE_ACTUAL)->GetValue();
    }

    uitest::FakeCard m_card;
};
}

TEST_F(ProbeLine, SilentAndGarbledProbesSendNoDeviationAndShowCommLost)
{
    const char* silent = Port("VORNA_SILENT_PROBE_PORT");
    const char* garbled = Port("VORNA_GARBAGE_PROBE_PORT");
    ASSERT_TRUE(*silent && *garbled) << "run under tools/devices/run_with_devices.py";
    Probe(0, silent);
    Probe(1, garbled);
    Start(silent);
    Start(garbled);
    ProbeWindow window;
    RunIntoTheFaults(window);
}

TEST_F(ProbeLine, FramesWithBadCheckBytesSendNoDeviationAndShowCommLost)
{
    const char* badcheck = Port("VORNA_BADCHECK_PROBE_PORT");
    const char* killed = Port("VORNA_KILLED_PROBE_PORT");
    ASSERT_TRUE(*badcheck && *killed) << "run under tools/devices/run_with_devices.py";
    Probe(0, badcheck);
    Probe(1, killed);
    Start(badcheck);
    Start(killed);
    ProbeWindow window;
    RunIntoTheFaults(window);
}
