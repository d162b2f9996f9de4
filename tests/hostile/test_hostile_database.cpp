// The station's configuration damaged on disk. Each input of the database campaign is a whole
// config.mdb, opened as the station opens it; the configuration record, every channel's
// calibration queries and curve and the remembered login are read from it, and a channel's
// zero is written back. (A login check is left out: its password hashing would be nearly all
// of an input's time.) Each input of the settings campaign is a whole config.ini, read into
// the configuration record as the station reads it at start.
#include "hostile_harness.h"

#include <afx.h>

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

#include "calibration/CalibLoader.h"
#include "config/Config.h"
#include "config/ConfigDatabase.h"
#include "database/AdoDatabase.h"
#include "files/Files.h"

using hostile::Bytes;

namespace
{
Bytes ReadWholeFile(const CString& path)
{
    Bytes bytes;
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone))
        return bytes;
    bytes.resize((size_t)file.GetLength());
    if (!bytes.empty())
        bytes.resize(file.Read(bytes.data(), (UINT)bytes.size()));
    return bytes;
}

bool WriteWholeFile(const CString& path, const Bytes& bytes)
{
    CFile file;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::shareDenyNone))
        return false;
    if (!bytes.empty())
        file.Write(bytes.data(), (UINT)bytes.size());
    file.Close();
    return true;
}

// The record's channel settings the station computes with: finite, and the zero tracking
// period either unset or within the timer's range.
void CheckChannel(const ChannelConfig& channel, int ch)
{
    const double values[] = {channel.m_dZero, channel.m_dFactor, channel.m_dZeroOffset,
                             channel.m_dZeroThreshold, channel.m_dZeroPeriod, channel.m_dZeroVoltage,
                             channel.m_dXRayVoltage, channel.m_dXRayCurrent};
    for (double value : values)
        if (!std::isfinite(value))
            hostile::Fail("channel " + std::to_string(ch) + " has a setting that is not a number");
    if (channel.m_dZeroPeriod != 0.0 &&
        (channel.m_dZeroPeriod < kMinZeroPeriod || channel.m_dZeroPeriod > kMaxZeroPeriod))
        hostile::Fail("channel " + std::to_string(ch) + " has a zero period out of range");
}
} // namespace

TEST(HostileDatabase, ConfigDatabase)
{
    const Bytes demo = ReadWholeFile(GetExeDir() + L"\\test_station_config_demo.mdb");
    ASSERT_GT(demo.size(), 1024u);
    wchar_t temp[MAX_PATH] = {};
    ASSERT_NE(::GetTempPathW(MAX_PATH, temp), 0u);
    CString work;
    work.Format(L"%svorna-hostile-%lu.mdb", temp, ::GetCurrentProcessId());
    ASSERT_TRUE(WriteWholeFile(work, demo));
    ASSERT_TRUE(UDataBase::GetInstance()->Open((L"Provider=Microsoft.Jet.OLEDB.4.0; Data Source=" + work).GetString()));
    CADODatabase* pConnection = UDataBase::GetInstance()->GetConnection();
    ASSERT_NE(pConnection, nullptr);

    const std::vector<Bytes> seeds{demo};
    const hostile::Report report = hostile::Run("config-database", seeds, [&](const Bytes& input) {
        pConnection->Close();
        if (!WriteWholeFile(work, input))
        {
            hostile::Fail("the database file could not be written");
            return hostile::Refused;
        }
        if (!pConnection->Open())
            return hostile::Refused;
        CADORecordset probe;
        const bool bReadable = UDataBase::GetInstance()->Query(&probe, L"select count(*) from vrx_task") != 0;
        probe.Close();
        {
            const CConfig config;
            for (int ch = 0; ch < kChannelCount; ++ch)
            {
                const ChannelConfig& channel = config.m_channels[ch];
                CheckChannel(channel, ch);
                const int materialId = channel.m_nMaterialId;
                QueryMaterialCode(materialId);
                QueryChannelProbeType(ch);
                QueryCalibZero(ch, materialId);
                QueryCalibZeroOffset(ch, materialId);
                QueryCalibTimes(ch, materialId);
                QueryCalibFactor(ch, materialId);
                double threshold = 0.0, period = 0.0, voltage = 0.0;
                QueryZeroSettings(ch, threshold, period);
                QueryZeroVoltage(ch, materialId, voltage);
                std::vector<SCalibPair> pairs;
                ReadCalibrationPairs(ch, materialId, pairs);
                for (bool useFit : {false, true})
                {
                    SCalibration calibration;
                    BuildCalibration(pairs, channel.m_nProbeType == kXRayProbe, useFit, calibration);
                }
            }
        }
        int autoLogin = 0;
        CString password, account;
        LoadLastAccount(&autoLogin, &password, &account);
        SaveCalibZero(0, -1, 0.25);
        return bReadable ? hostile::Taken : hostile::Refused;
    });
    pConnection->Close();
    ::DeleteFileW(work);
    EXPECT_GT(report.inputs, 0);
    for (const std::string& finding : report.findings)
        ADD_FAILURE() << finding;
}

namespace
{
// The record's fields that config.ini fills, written out one per line: what two loads of the
// same file must both answer.
hostile::Bytes SettingsOf(const CConfig& config)
{
    std::wostringstream text;
    text << config.m_bRecording << L' ' << config.m_bXRayUseFit << L'\n';
    for (const SimConfig& sim : config.m_sim)
        text << sim.m_bEnabled << L' ' << sim.m_strFile.GetString() << L'\n';
    const std::wstring s = text.str();
    const BYTE* p = reinterpret_cast<const BYTE*>(s.data());
    return hostile::Bytes(p, p + s.size() * sizeof(wchar_t));
}
} // namespace

// The station's settings file, config.ini in the program's folder, read into the record as
// at start (the database closed: only the file's fields are read). The reader writes every key
// it misses back with its default, so a taken file is checked whole: the record read again
// from the file as that read left it answers the same. A simulation file's name fits the
// reader's buffer (255 characters).
TEST(HostileDatabase, ConfigSettings)
{
    const CString file = GetExeDir() + L"\\config.ini";
    const Bytes before = ReadWholeFile(file);
    const bool bExisted = ::GetFileAttributesW(file) != INVALID_FILE_ATTRIBUTES;
    std::vector<Bytes> seeds;
    // The file the station writes at its first start, and one an operator edited.
    ::DeleteFileW(file);
    {
        const CConfig first;
    }
    seeds.push_back(ReadWholeFile(file));
    ASSERT_GT(seeds[0].size(), 100u);
    ASSERT_TRUE(::WritePrivateProfileStringW(L"SYSTEM", L"Recording", L"1", file));
    ASSERT_TRUE(::WritePrivateProfileStringW(L"SYSTEM", L"XRayUseFit", L"1", file));
    ASSERT_TRUE(::WritePrivateProfileStringW(L"SIM", L"CHANNEL2_ENABLE", L"1", file));
    ASSERT_TRUE(::WritePrivateProfileStringW(L"SIM", L"CHANNEL2_FILE", L"d:\\sim\\stand 2, 1.85 mm.txt", file));
    seeds.push_back(ReadWholeFile(file));

    // Budget: two seconds for the two reads; 64 MB.
    hostile::Campaign campaign;
    campaign.format = hostile::Campaign::Text;
    campaign.budgetMs = 2000;
    const hostile::Report report = hostile::Run("config-settings", seeds, [&](const Bytes& input) {
        if (!WriteWholeFile(file, input))
        {
            hostile::Fail("the settings file could not be written");
            return hostile::Refused;
        }
        const CConfig config;
        for (int i = 0; i < kChannelCount; ++i)
            hostile::CheckRange("a simulation file name's length", config.m_sim[i].m_strFile.GetLength(), 0, 255);
        const Bytes settings = SettingsOf(config);
        hostile::CheckRoundTrip("the settings", settings, [&](const Bytes&) { return SettingsOf(CConfig()); });
        return hostile::Taken;
    }, campaign);
    if (bExisted)
        WriteWholeFile(file, before);
    else
        ::DeleteFileW(file);
    EXPECT_GT(report.inputs, 0);
    for (const std::string& finding : report.findings)
        ADD_FAILURE() << finding;
}
