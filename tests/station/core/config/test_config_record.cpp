// The configuration record built from the fixture database and config.ini.
#include "config/Config.h"
#include "files/Files.h"
#include "fixture_database.h"
#include "station_log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
// config.ini beside the program: kept aside during the test, put back afterwards.
class ConfigRecordTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db().IsOpen());
        db().Clear();
        std::ifstream saved(Utf8(IniPath()).c_str(), std::ios::binary);
        m_hadIni = saved.good();
        if (m_hadIni)
            m_savedIni.assign(std::istreambuf_iterator<char>(saved), std::istreambuf_iterator<char>());
        DeleteFileW(IniPath());
    }
    void TearDown() override
    {
        // Deleted first, so a file written by the test does not remain when there was none before.
        DeleteFileW(IniPath());
        if (m_hadIni)
            std::ofstream(Utf8(IniPath()).c_str(), std::ios::binary) << m_savedIni;
    }
    // A full path is needed: the system's profile functions look for a bare file name in the
    // Windows folder.
    static CString IniPath() { return GetExeDir() + L"\\config.ini"; }
    static CString IniValue(LPCWSTR section, LPCWSTR key)
    {
        // The default "<missing>" keeps an absent key apart from a key with an empty value. Values
        // longer than 63 characters would be cut.
        wchar_t value[64] = {};
        GetPrivateProfileStringW(section, key, L"<missing>", value, 64, IniPath());
        return value;
    }
    FixtureDatabase& db() { return FixtureDatabase::Get(); }

    // Kept apart from the bytes: an empty file is put back as an empty file, while no file stays
    // no file.
    bool m_hadIni = false;
    std::string m_savedIni;
};

TEST_F(ConfigRecordTest, EmptyDatabaseGivesTheDefaultsAndWritesConfigIni)
{
    // Building the record is the whole load: it reads the database and the file, and writes the
    // keys it misses into the file. The checks of config.ini further down depend on it having run.
    const CConfig config;
    EXPECT_EQ(config.m_nChannels, 2);
    EXPECT_DOUBLE_EQ(config.m_dJumpThreshold, 0.25);
    EXPECT_FALSE(config.m_bRecording);
    EXPECT_EQ(config.m_bXRayUseFit, 0);
    // The loop covers every channel record, though m_nChannels is only 2 by default.
    for (int ch = 0; ch < kChannelCount; ++ch)
    {
        const ChannelConfig& channel = config.m_channels[ch];
        EXPECT_DOUBLE_EQ(config.m_dTarget[ch], 5.0);
        EXPECT_DOUBLE_EQ(config.m_dActual[ch], 0.0);
        EXPECT_EQ(channel.m_nProbeId, -1);
        EXPECT_EQ(channel.m_nMaterialId, -1);
        EXPECT_EQ(channel.m_nDispId, -1);
        EXPECT_EQ(channel.m_nProbeBaud, 9600);
        EXPECT_DOUBLE_EQ(channel.m_dFactor, 1.0);
        EXPECT_DOUBLE_EQ(channel.m_dZeroVoltage, 10.0);
        EXPECT_DOUBLE_EQ(channel.m_dXRayVoltage, 35.1);
        EXPECT_EQ(channel.m_nZoomIndex, 3);
        EXPECT_DOUBLE_EQ(channel.m_dZeroPeriod, kMinZeroPeriod) << "no 0 ms zero-tracking timer";
        EXPECT_FALSE(config.m_sim[ch].m_bEnabled);
    }
    EXPECT_EQ(config.m_agc.m_nBaud, 0);
    EXPECT_TRUE(config.m_disp.m_strPort.IsEmpty());

    EXPECT_EQ(IniValue(L"SYSTEM", L"Recording"), CString(L"0"));
    EXPECT_EQ(IniValue(L"SYSTEM", L"XRayUseFit"), CString(L"0"));
    for (int i = 0; i < kChannelCount; ++i)
    {
        CString key;
        key.Format(L"CHANNEL%d_ENABLE", i);
        EXPECT_EQ(IniValue(L"SIM", key), CString(L"0")) << i;
        key.Format(L"CHANNEL%d_FILE", i);
        // An empty value, not "<missing>": the key is written even though its default has no text.
        EXPECT_EQ(IniValue(L"SIM", key), CString()) << i;
    }
}

TEST_F(ConfigRecordTest, ReadsTheSettingsFile)
{
    // Written before the record is built, since the constructor does the reading. Only channel 3
    // is switched on, and channel 2 is checked to see that the setting stays with its index.
    WritePrivateProfileStringW(L"SYSTEM", L"Recording", L"1", IniPath());
    WritePrivateProfileStringW(L"SYSTEM", L"XRayUseFit", L"1", IniPath());
    WritePrivateProfileStringW(L"SIM", L"CHANNEL3_ENABLE", L"1", IniPath());
    WritePrivateProfileStringW(L"SIM", L"CHANNEL3_FILE", L"d:\\sim3.txt", IniPath());
    const CConfig config;
    EXPECT_TRUE(config.m_bRecording);
    EXPECT_EQ(config.m_bXRayUseFit, 1);
    EXPECT_TRUE(config.m_sim[3].m_bEnabled);
    EXPECT_EQ(config.m_sim[3].m_strFile, CString(L"d:\\sim3.txt"));
    EXPECT_FALSE(config.m_sim[2].m_bEnabled);
}

TEST_F(ConfigRecordTest, LoadsTasksProbesCalibrationsAndLinks)
{
    // Probe 10 has a full port setting and an ordinary period. Probe 11 has a port without a comma
    // and a period of 0, so it takes the fallback for both, while its X-ray port is complete.
    db().Exec(
        "insert into vrx_probe (cp_id, cp_name, cp_type, cp_com, cp_zero_threshold, cp_zero_period, "
        "cp_xray_vol, cp_xray_current, cp_xray_com) values "
        "(10, 'G', 0, 'COM4,19200', 0.3, 2.0, 0, 0, NULL), "
        "(11, 'X', 1, 'COM4', 0.2, 0.0, 60.5, 80.25, 'COM9,4800')");
    // Tasks 3 and 4 name channels 6 and -1, which have no record. Their distances of 9 must turn
    // up nowhere: the channels from 2 up are checked below to keep the target 5.0.
    db().Exec("insert into vrx_task (ct_id, ct_channel, ct_cp_id, ct_cm_id, ct_dream_distance, "
              "ct_reality_distance) values "
              "(1, 0, 10, -1, 2.5, 2.45), (2, 1, 11, 4, 3.0, 3.1), (3, 6, 10, -1, 9, 9), "
              "(4, -1, 10, -1, 9, 9)");
    // Fits channel 0 with material -1, as in task 1. Task 2 uses material 4 on channel 1, which
    // has no calibration, so that channel shows the defaults next to a loaded one.
    db().Exec("insert into vrx_calibration (cc_id, cc_channel, cc_cm_id, cc_zero, cc_zero_offset, "
              "cc_times, cc_mf) values (1, 0, -1, 8.5, 0.01, 10, 0.98)");
    db().Exec("insert into vrx_calibration_test (cct_cc_id, cct_distance, cct_voltage) values (1, 0, 9.5)");
    // The second display pairs channel 2, which exists, with 7, which does not. The whole row has
    // to be dropped: channel 2 gets no display and m_disp stays on row 5.
    db().Exec("insert into vrx_disp (cd_id, cd_name, cd_status, cd_desc, cd_refresh, cd_com, "
              "cd_channel1, cd_channel2) values (5, 'LED', 1, 'mill', 2, 'COM6,9600', 0, 1), "
              "(6, 'LED2', 1, '', 2, 'COM7,9600', 2, 7)");
    db().Exec("insert into vrx_agc (ca_id, ca_name, ca_status, ca_desc, ca_refresh, ca_com, "
              "ca_channel1, ca_channel2) values (3, 'AGC', 1, 'stand 1', 50, 'COM2,38400', 0, 1)");

    // All rows must be in place by now; the checks below read only what this one load copied into
    // the record.
    const CConfig config;
    const ChannelConfig& gamma = config.m_channels[0];
    EXPECT_EQ(gamma.m_nProbeId, 10);
    EXPECT_EQ(gamma.m_nProbeType, 0);
    EXPECT_EQ(gamma.m_strProbePort, CString(L"COM4"));
    EXPECT_EQ(gamma.m_nProbeBaud, 19200);
    EXPECT_DOUBLE_EQ(gamma.m_dZero, 8.5);
    EXPECT_DOUBLE_EQ(gamma.m_dZeroOffset, 0.01);
    EXPECT_EQ(gamma.m_nCalibTimes, 10);
    EXPECT_DOUBLE_EQ(gamma.m_dFactor, 0.98);
    EXPECT_DOUBLE_EQ(gamma.m_dZeroThreshold, 0.3);
    EXPECT_DOUBLE_EQ(gamma.m_dZeroPeriod, 2.0);
    // From the calibration's test row at distance 0, not from the calibration row itself.
    EXPECT_DOUBLE_EQ(gamma.m_dZeroVoltage, 9.5);
    EXPECT_DOUBLE_EQ(config.m_dTarget[0], 2.5);
    EXPECT_DOUBLE_EQ(config.m_dActual[0], 2.45);

    const ChannelConfig& xray = config.m_channels[1];
    EXPECT_EQ(xray.m_nProbeType, 1);
    EXPECT_EQ(xray.m_nMaterialId, 4);
    EXPECT_TRUE(xray.m_strProbePort.IsEmpty()) << "a port without a comma keeps the defaults";
    EXPECT_EQ(xray.m_nProbeBaud, 9600);
    EXPECT_DOUBLE_EQ(xray.m_dXRayVoltage, 60.5);
    EXPECT_DOUBLE_EQ(xray.m_dXRayCurrent, 80.25);
    EXPECT_EQ(xray.m_strXRayPort, CString(L"COM9"));
    EXPECT_EQ(xray.m_nXRayBaud, 4800);
    EXPECT_DOUBLE_EQ(xray.m_dFactor, 1.0) << "no calibration row for this material";
    EXPECT_DOUBLE_EQ(xray.m_dZeroVoltage, 10.0);
    // The probe's stored threshold of 0.2 is replaced, not just limited, when its period is too
    // short.
    EXPECT_DOUBLE_EQ(xray.m_dZeroThreshold, kShortPeriodZeroThreshold) << "a period of 0 narrows the threshold";
    EXPECT_DOUBLE_EQ(xray.m_dZeroPeriod, kMinZeroPeriod) << "a period of 0 is raised to the bound";

    // One display row serves both of its channels, so each of them carries the same id and port.
    for (int ch : {0, 1})
    {
        EXPECT_EQ(config.m_channels[ch].m_nDispId, 5) << ch;
        EXPECT_EQ(config.m_channels[ch].m_strDispPort, CString(L"COM6")) << ch;
    }
    EXPECT_EQ(config.m_channels[2].m_nDispId, -1) << "a display row naming channel 7 changes nothing";
    for (int ch = 2; ch < kChannelCount; ++ch)
    {
        EXPECT_EQ(config.m_channels[ch].m_nProbeId, -1) << ch;
        EXPECT_DOUBLE_EQ(config.m_dTarget[ch], 5.0) << ch;
    }

    EXPECT_EQ(config.m_agc.m_nId, 3);
    EXPECT_EQ(config.m_agc.m_strName, CString(L"AGC"));
    EXPECT_EQ(config.m_agc.m_strDesc, CString(L"stand 1"));
    EXPECT_EQ(config.m_agc.m_nRefresh, 50);
    EXPECT_EQ(config.m_agc.m_strPort, CString(L"COM2"));
    EXPECT_EQ(config.m_agc.m_nBaud, 38400);
    EXPECT_EQ(config.m_agc.m_nChannel2, 1);
    EXPECT_EQ(config.m_disp.m_nId, 5);
    EXPECT_EQ(config.m_disp.m_strPort, CString(L"COM6"));
    EXPECT_EQ(config.m_disp.m_nStatus, 1);
}

// The index in the table is also the channel, so a single load checks all the cases. 0.005 is
// raised to the lower bound and gets the narrow threshold. 0.01 also loads as kMinZeroPeriod yet
// keeps its threshold of 0.3, so the narrowing goes by the stored period, not by the loaded one.
// 1e12 is cut to kMaxZeroPeriod and keeps 0.3.
TEST_F(ConfigRecordTest, ZeroTrackingPeriodIsBoundedAndAShortOneNarrowsTheThreshold)
{
    // One channel per case: the stored period, then the period and threshold loaded.
    const struct
    {
        // With a larger kChannelCount the added elements would be zero and expect a period of 0,
        // which the lower bound rules out: the table needs one case per channel.
        double stored;
        double period;
        double threshold;
    } cases[kChannelCount] = {
        {0.0, kMinZeroPeriod, kShortPeriodZeroThreshold},
        {0.005, kMinZeroPeriod, kShortPeriodZeroThreshold},
        {-1.0, kMinZeroPeriod, kShortPeriodZeroThreshold},
        {0.01, kMinZeroPeriod, 0.3},
        {2.5, 2.5, 0.3},
        {1e12, kMaxZeroPeriod, 0.3},
    };
    for (int ch = 0; ch < kChannelCount; ++ch)
    {
        const std::string id = std::to_string(10 + ch);
        // to_string writes six decimals, enough for these values: 0.005 becomes 0.005000 and 0.01
        // becomes 0.010000.
        db().Exec("insert into vrx_probe (cp_id, cp_type, cp_zero_threshold, cp_zero_period) values (" + id +
                  ", 0, 0.3, " + std::to_string(cases[ch].stored) + ")");
        db().Exec("insert into vrx_task (ct_channel, ct_cp_id, ct_cm_id) values (" + std::to_string(ch) + ", " +
                  id + ", -1)");
    }
    const CConfig config;
    for (int ch = 0; ch < kChannelCount; ++ch)
    {
        EXPECT_DOUBLE_EQ(config.m_channels[ch].m_dZeroPeriod, cases[ch].period) << cases[ch].stored;
        EXPECT_DOUBLE_EQ(config.m_channels[ch].m_dZeroThreshold, cases[ch].threshold) << cases[ch].stored;
    }
}

TEST_F(ConfigRecordTest, TheLastTaskOfAChannelWins)
{
    // Both probe and target must come from task 2, so the later row replaces the earlier one as a
    // whole and the two are not mixed.
    db().Exec("insert into vrx_probe (cp_id, cp_type, cp_com) values (10, 0, 'COM1,9600'), (11, 1, 'COM2,9600')");
    db().Exec("insert into vrx_task (ct_id, ct_channel, ct_cp_id, ct_cm_id, ct_dream_distance) values "
              "(1, 0, 10, -1, 1.0), (2, 0, 11, -1, 2.0)");
    const CConfig config;
    EXPECT_EQ(config.m_channels[0].m_nProbeId, 11);
    EXPECT_DOUBLE_EQ(config.m_dTarget[0], 2.0);
}

TEST_F(ConfigRecordTest, BuiltFromTheDemoDatabase)
{
    // SetUp has cleared the tables, so the record shows the demo rows alone.
    db().LoadDemoData();
    const CConfig config;
    // The first four channels are gamma and the last two X-ray; the check of the X-ray port in the
    // loop depends on the same table.
    const int probeTypes[kChannelCount] = {0, 0, 0, 0, 1, 1};
    for (int ch = 0; ch < kChannelCount; ++ch)
    {
        const ChannelConfig& channel = config.m_channels[ch];
        CString port;
        port.Format(L"COM%d", ch + 1);
        EXPECT_NE(channel.m_nProbeId, -1) << ch;
        EXPECT_EQ(channel.m_nProbeType, probeTypes[ch]) << ch;
        EXPECT_EQ(channel.m_strProbePort, port) << ch;
        EXPECT_EQ(channel.m_nProbeBaud, 115200) << ch;
        EXPECT_EQ(channel.m_nMaterialId, -1) << ch;
        EXPECT_EQ(channel.m_nCalibTimes, 20) << ch;
        EXPECT_DOUBLE_EQ(channel.m_dZeroPeriod, 600.0) << ch;
        // The demo voltages fall by 0.2 per channel, so channel 3 has 9.0 - 0.6 = 8.4. 0.2 has no
        // exact binary form, hence the comparison that allows for rounding.
        EXPECT_DOUBLE_EQ(channel.m_dZeroVoltage, 9.0 - 0.2 * ch) << ch;
        // An X-ray port is present exactly on the channels whose probe type is not 0.
        EXPECT_EQ(channel.m_strXRayPort.IsEmpty(), probeTypes[ch] == 0) << ch;
    }
    EXPECT_EQ(config.m_channels[0].m_strDispPort, CString(L"COM21"));
    EXPECT_EQ(config.m_channels[1].m_nDispBaud, 9600);
    EXPECT_EQ(config.m_disp.m_strPort, CString(L"COM21"));
    EXPECT_EQ(config.m_agc.m_strPort, CString(L"COM22"));
    EXPECT_EQ(config.m_agc.m_nBaud, 19200);
    EXPECT_EQ(config.m_agc.m_nRefresh, 200);
}

namespace
{
// The bytes of a literal, zero characters included.
template <size_t N>
std::string Literal(const char (&text)[N])
{
    // N counts the closing zero, so N - 1 is the length of the text. Building the string from the
    // pointer alone would stop at the first zero character inside it.
    return std::string(text, N - 1);
}

void WriteIni(const std::string& bytes)
{
    // The unnamed stream closes at the end of the statement, so the file is complete before
    // anything reads it. Binary mode keeps the line ends and odd bytes as given.
    std::ofstream(Utf8(GetExeDir() + L"\\config.ini").c_str(), std::ios::binary | std::ios::trunc) << bytes;
}

// A settings file's keys as the station writes them, for the channels below `channels`.
std::string Head(int channels)
{
    // The text ends inside [SIM], so key lines appended by a caller fall into that section.
    // Head(2) holds the keys of channels 0 and 1, and a case can go on with CHANNEL2.
    std::string text = "[SYSTEM]\r\nRecording=0\r\nXRayUseFit=0\r\n[SIM]\r\n";
    for (int i = 0; i < channels; ++i)
        text += "CHANNEL" + std::to_string(i) + "_ENABLE=0\r\nCHANNEL" + std::to_string(i) + "_FILE=\r\n";
    return text;
}

std::string ReadIni()
{
    // Read in binary, so that a comparison with the bytes written also notices changed line ends.
    std::ifstream file(Utf8(GetExeDir() + L"\\config.ini").c_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}
} // namespace

// Damaged settings files: the record reads what the file says, and reads the same again from
// the file as that read left it (the keys it missed written back with their defaults).
TEST_F(ConfigRecordTest, ADamagedSettingsFileReadsTheSameAfterMissingKeysAreWrittenBack)
{
    // The expected switch and file name apply to the one channel given here; bRecording applies to
    // the whole record.
    struct Case
    {
        const char* name;
        std::string bytes;
        bool bRecording;
        int channel;
        bool bEnabled;
        const wchar_t* file;
    };
    // A zero character ends a line's text, and blanks before it are dropped: "1.85 m", tab, zero,
    // "txt" reads as "1.85 m", and "Recording", blank, zero, "x=1" sets Recording to 1. Quotes
    // come off after that, which leaves d:\a.txt. A name without an equals sign sets nothing, so
    // Recording stays false.
    const Case cases[] = {
        // A tab and a zero character inside a simulation file's name, the keys before it present.
        {"tab and zero in a value",
         Head(2) + Literal("CHANNEL2_ENABLE=1\r\nCHANNEL2_FILE=d:\\sim\\stand 2, 1.85 m\t\0txt\r\n"), false, 2, true,
         L"d:\\sim\\stand 2, 1.85 m"},
        {"blank and zero in a name", Literal("[SYSTEM]\r\nRecording \0x=1\r\n"), true, 0, false, L""},
        {"quotes, blank and zero", Head(4) + Literal("CHANNEL4_ENABLE= 1\r\nCHANNEL4_FILE=\"d:\\a.txt\" \0x\r\n"), false,
         4, true, L"d:\\a.txt"},
        {"name without a value", "[SYSTEM]\r\nRecording\r\n[SIM]\r\nCHANNEL1_FILE=d:\\b.txt\r\n", false, 1, false,
         L"d:\\b.txt"},
    };
    for (const Case& c : cases)
    {
        WriteIni(c.bytes);
        // The file is not written anew between the reads: the second one gets whatever the first
        // left behind. A key added in the wrong place, or after a damaged line, would change its
        // answer.
        for (int read = 0; read < 2; ++read)
        {
            const CConfig config;
            EXPECT_EQ(config.m_bRecording, c.bRecording) << c.name << ", read " << read;
            EXPECT_EQ(config.m_sim[c.channel].m_bEnabled, c.bEnabled) << c.name << ", read " << read;
            EXPECT_STREQ(config.m_sim[c.channel].m_strFile.GetString(), c.file) << c.name << ", read " << read;
        }
    }
}

namespace
{
// Points this program's import of a kernel32 function at a replacement while it lives. The
// station's code is linked into the program, so its calls go through these entries.
class KernelImportHook
{
public:
    // Walks the program's import table to the entry for the function and swaps its address. If the
    // function is not imported by name from kernel32.dll, m_slot stays null and nothing changes,
    // so callers have to ask IsSet().
    KernelImportHook(const char* function, void* replacement)
    {
        // The base address of the program itself. The addresses in the import table are offsets
        // from it, which is why base is added to each one below.
        BYTE* base = reinterpret_cast<BYTE*>(GetModuleHandleW(NULL));
        const IMAGE_NT_HEADERS* nt =
            reinterpret_cast<const IMAGE_NT_HEADERS*>(base + reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
        const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
        for (const IMAGE_IMPORT_DESCRIPTOR* dll =
                 reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
             dll->Name != 0; ++dll)
        {
            // The case of a DLL name in the table is not fixed, so it is compared without regard
            // to case.
            if (_stricmp(reinterpret_cast<const char*>(base + dll->Name), "kernel32.dll") != 0)
                continue;
            const IMAGE_THUNK_DATA* names = reinterpret_cast<const IMAGE_THUNK_DATA*>(
                base + (dll->OriginalFirstThunk != 0 ? dll->OriginalFirstThunk : dll->FirstThunk));
            IMAGE_THUNK_DATA* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + dll->FirstThunk);
            // The two lists run in parallel: the entry at one index in names tells which function
            // the slot at that index calls. Both pointers must advance together, also past skipped
            // entries.
            for (; names->u1.AddressOfData != 0; ++names, ++slots)
            {
                // An import by ordinal carries a number instead of a name, and following it as an
                // offset would read unrelated memory.
                if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                    continue;
                const IMAGE_IMPORT_BY_NAME* name =
                    reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
                if (strcmp(reinterpret_cast<const char*>(name->Name), function) != 0)
                    continue;
                // The address of the entry is kept, not just its content, because the destructor
                // has to write the original back to the same place.
                m_slot = reinterpret_cast<void**>(&slots->u1.Function);
                m_original = *m_slot;
                Point(replacement);
                return;
            }
        }
    }
    ~KernelImportHook()
    {
        // Without this the program would go on calling the replacement after the test, and with it
        // the pointers the test had set.
        if (m_slot != nullptr)
            Point(m_original);
    }
    // A copy would put the original back when it dies, while the first object still counts on its
    // replacement.
    KernelImportHook(const KernelImportHook&) = delete;
    KernelImportHook& operator=(const KernelImportHook&) = delete;
    bool IsSet() const { return m_slot != nullptr; }
    // The function to pass calls on to; null when the hook is not set.
    void* Original() const { return m_original; }

private:
    void Point(void* target)
    {
        // The page with the entries is normally read-only once the program is loaded, so it is
        // opened for the one write and then given its former protection again. VirtualProtect
        // needs somewhere to store the old protection on the second call too, so the same variable
        // serves.
        DWORD protection = 0;
        VirtualProtect(m_slot, sizeof(void*), PAGE_READWRITE, &protection);
        *m_slot = target;
        VirtualProtect(m_slot, sizeof(void*), protection, &protection);
    }
    void** m_slot = nullptr;
    void* m_original = nullptr;
};

// Reads of config.ini: each open of it for reading, and each profile read of a key from it
// (the system's reader goes through the file for each).
int g_settingsReads = 0;
// The real functions, taken from the hooks. They are filled in after the hooks are placed, so no
// hooked call may run between the two steps: it would go through a null pointer.
void* g_createFile = nullptr;
void* g_profileRead = nullptr;

bool IsSettingsFile(LPCWSTR path)
{
    // "config.ini" has 10 characters, and only the end of the path is compared, in any case and
    // any folder. A null or shorter path gives false before the pointer moves back.
    const size_t length = path != nullptr ? wcslen(path) : 0;
    return length >= 10 && _wcsicmp(path + length - 10, L"config.ini") == 0;
}

HANDLE WINAPI CountingCreateFile(LPCWSTR path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                                 DWORD disposition, DWORD flags, HANDLE model)
{
    // Opens that only write are passed on without being counted, so writing keys back does not
    // pass for a read.
    if (IsSettingsFile(path) && (access & (GENERIC_READ | FILE_READ_DATA)) != 0)
        ++g_settingsReads;
    // The cast gives the stored pointer the signature and calling convention of the real function;
    // the replacement has to match them as well, since callers reach it through the import entry.
    return reinterpret_cast<decltype(&CreateFileW)>(g_createFile)(path, access, share, security, disposition,
                                                                  flags, model);
}

// Counted apart from CreateFileW because the system's reader opens the file inside its own
// library, where this program's import entries play no part.
DWORD WINAPI CountingProfileRead(LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue, LPWSTR buffer, DWORD size,
                                 LPCWSTR path)
{
    if (IsSettingsFile(path))
        ++g_settingsReads;
    return reinterpret_cast<decltype(&GetPrivateProfileStringW)>(g_profileRead)(section, key, defaultValue, buffer,
                                                                                size, path);
}
} // namespace

// A settings file of any size is read once for all its keys: a value of 1 MB (a damaged
// XRayUseFit) once made every key's read go through the whole megabyte again.
TEST_F(ConfigRecordTest, TheSettingsFileIsReadOnceForAllItsKeys)
{
    {
        const CConfig first; // writes every key with its default, as at the station's first start
    }
    std::string bytes = ReadIni();
    const size_t at = bytes.find("XRayUseFit=0");
    // Stops here if the key was not written: replace() would throw on npos.
    ASSERT_NE(at, std::string::npos);
    // 12 is the length of "XRayUseFit=0". The new value is 1,048,576 letters without a digit, so
    // it reads as 0.
    bytes.replace(at, 12, "XRayUseFit=" + std::string(1u << 20, 'W'));
    WriteIni(bytes);

    // Placed after the file is prepared, so the opens made by ReadIni and WriteIni above are not
    // in the count.
    KernelImportHook createFile("CreateFileW", reinterpret_cast<void*>(&CountingCreateFile));
    KernelImportHook profileRead("GetPrivateProfileStringW", reinterpret_cast<void*>(&CountingProfileRead));
    ASSERT_TRUE(createFile.IsSet());
    g_createFile = createFile.Original();
    // Without a hook the counting function is never called, so a null pointer does no harm there;
    // only the hook on CreateFileW is required.
    g_profileRead = profileRead.IsSet() ? profileRead.Original() : nullptr;
    g_settingsReads = 0;
    const CConfig config;
    // Taken before any check, because the ReadIni further down opens the same file again.
    const int reads = g_settingsReads;
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(config.m_bXRayUseFit, 0) << "no leading number";
    EXPECT_FALSE(config.m_bRecording);
    EXPECT_EQ(ReadIni(), bytes) << "nothing missing, nothing written";
}

// A settings file too large to be one (over 4 MB) is refused with a line in the station's log:
// the defaults stand and the file stays as it was.
TEST_F(ConfigRecordTest, AnOverLongSettingsFileIsRefusedAndKept)
{
    // Both keys hold 1, the opposite of their defaults, so the zeros expected below show that
    // nothing was taken from the file.
    std::string bytes = "[SYSTEM]\r\nRecording=1\r\nXRayUseFit=1\r\n";
    const std::string filler = "; " + std::string(1000, '-') + "\r\n";
    // Stops at the first size above 4,194,304 bytes. Each filler line is 1004 bytes and starts
    // with a semicolon, so the file is over the limit by no more than one line and is otherwise
    // well formed.
    while (bytes.size() <= (4u << 20))
        bytes += filler;
    WriteIni(bytes);
    // Marks the end of the log before the load, so that only lines written from here on are
    // searched.
    const LONGLONG logBefore = stationlog::Size();
    const CConfig config;
    EXPECT_FALSE(config.m_bRecording);
    EXPECT_EQ(config.m_bXRayUseFit, 0);
    // Compared with == inside EXPECT_TRUE, which keeps a failure from printing both 4 MB texts.
    EXPECT_TRUE(ReadIni() == bytes) << "the file is left as it was";
    EXPECT_NE(stationlog::Since(logBefore).Find(L"larger than 4 MB"), -1);
}
}
