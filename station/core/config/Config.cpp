/*
 * Builds the station's configuration record in one pass: defaults first, then the task, probe and
 * calibration rows, the display rows, config.ini and the two link tables. Rows whose channel lies
 * outside the array are skipped, and the zero periods are bounded after all rows are read. A query
 * that fails or finds nothing leaves the defaults in place, and construction goes on without
 * reporting it. The database has to be open before the first GetInstance, because the record is
 * not loaded again afterwards.
 */
#include "config/Config.h"

#include "config/ConfigDatabase.h"
#include "database/AdoDatabase.h"
#include "files/Files.h"
#include "files/IniFile.h"

CConfig* CConfig::s_pInstance = NULL;

namespace
{
// Guards the index into m_channels: with six channels, 5 passes while 6 and -1 do not.
bool IsChannel(int channel) { return channel >= 0 && channel < kChannelCount; }

// A period of 0 (or a damaged value) must not become a timer at the system's
// minimum interval on every channel, nor overflow the millisecond count.
double BoundZeroPeriod(double period)
{
    // Written as a negated >= so that NaN, for which the comparison is false, also ends at the
    // minimum.
    if (!(period >= kMinZeroPeriod))
        return kMinZeroPeriod;
    // 2147483 s is 2147483000 ms, just under the signed 32-bit limit of 2147483647.
    if (period > kMaxZeroPeriod)
        return kMaxZeroPeriod;
    return period;
}

// Fills a link record from the first row of vrx_agc or vrx_disp; the two tables
// differ only in their column prefix.
void LoadLink(LPCTSTR statement, const CString& prefix, LinkConfig& link)
{
    CADORecordset recordset;
    if (UDataBase::GetInstance()->Query(&recordset, statement) && recordset.GetRecordCount() != 0)
    {
        CString port;
        recordset.GetFieldValue(prefix + L"id", link.m_nId);
        recordset.GetFieldValue(prefix + L"name", link.m_strName);
        recordset.GetFieldValue(prefix + L"desc", link.m_strDesc);
        recordset.GetFieldValue(prefix + L"status", link.m_nStatus);
        recordset.GetFieldValue(prefix + L"refresh", link.m_nRefresh);
        recordset.GetFieldValue(prefix + L"com", port);
        // A text without a comma changes neither output, so the link keeps its empty port and baud
        // 0.
        SplitPortSetting(port, link.m_strPort, link.m_nBaud);
        recordset.GetFieldValue(prefix + L"channel1", link.m_nChannel1);
        recordset.GetFieldValue(prefix + L"channel2", link.m_nChannel2);
    }
    recordset.Close();
}
}

// The pointer is set only after the constructor returns, so nothing the constructor calls may come
// back here: it would still find NULL and start another construction.
CConfig* CConfig::GetInstance()
{
    // Created on the UI thread before any other thread starts; no lock needed.
    if (s_pInstance == NULL)
        s_pInstance = new CConfig();
    return s_pInstance;
}

CConfig::CConfig()
    : m_nChannels(2), m_bRecording(false), m_dJumpThreshold(0.25), m_bXRayUseFit(0)
{
    // Set before loading, because LoadChannels overwrites only the channels that have a task row.
    for (int i = 0; i < kChannelCount; ++i)
    {
        m_dActual[i] = 0.0;
        m_dTarget[i] = 5.0;
    }
    LoadChannels();
    LoadChannelDisplays();
    LoadIni();
    LoadAgc();
    LoadDisplay();
}

void CConfig::LoadChannels()
{
    CADORecordset recordset;
    if (UDataBase::GetInstance()->Query(
            &recordset, L"select cp_type, ct_cm_id, ct_cp_id, ct_channel,cp_com,cp_xray_vol,"
                        L"cp_xray_current,cp_xray_com,ct_dream_distance,ct_reality_distance from "
                        L"vrx_task, vrx_probe where ct_cp_id = cp_id") &&
        recordset.GetRecordCount() != 0)
    {
        for (; !recordset.IsEOF(); recordset.MoveNext())
        {
            // A failed read leaves strings and doubles untouched, so fresh locals keep one row's
            // values from passing into the next.
            int probeId = 0, channel = 0, materialId = 0, probeType = 0;
            double target = 0.0, actual = 0.0, tubeVoltage = 0.0, tubeCurrent = 0.0;
            CString probeCom, xrayCom;
            recordset.GetFieldValue(L"ct_cp_id", probeId);
            recordset.GetFieldValue(L"ct_channel", channel);
            recordset.GetFieldValue(L"cp_com", probeCom);
            recordset.GetFieldValue(L"ct_cm_id", materialId);
            recordset.GetFieldValue(L"ct_dream_distance", target);
            recordset.GetFieldValue(L"ct_reality_distance", actual);
            // Has to come before m_channels is indexed.
            if (!IsChannel(channel))
                continue;
            recordset.GetFieldValue(L"cp_type", probeType);
            recordset.GetFieldValue(L"cp_xray_vol", tubeVoltage);
            recordset.GetFieldValue(L"cp_xray_current", tubeCurrent);
            recordset.GetFieldValue(L"cp_xray_com", xrayCom);

            ChannelConfig& config = m_channels[channel];
            config.m_nProbeType = probeType;
            // Each of these lookups opens its own recordset while the outer one stays on its row.
            config.m_dZero = QueryCalibZero(channel, materialId);
            config.m_dZeroOffset = QueryCalibZeroOffset(channel, materialId);
            config.m_nCalibTimes = QueryCalibTimes(channel, materialId);
            config.m_nProbeId = probeId;
            config.m_nMaterialId = materialId;
            config.m_dFactor = QueryCalibFactor(channel, materialId);
            QueryZeroSettings(channel, config.m_dZeroThreshold, config.m_dZeroPeriod);
            // Must test the period as stored. The bounding after the loop raises it to at least
            // 0.1, and this condition could then never hold. A stored 0 sets the threshold to 0.01
            // mm here and becomes a period of 0.1 s below.
            if (config.m_dZeroPeriod < kShortZeroPeriod)
                config.m_dZeroThreshold = kShortPeriodZeroThreshold;
            // Without a 0 mm calibration point the voltage keeps its value, at first the 10 V
            // default.
            QueryZeroVoltage(channel, materialId, config.m_dZeroVoltage);
            m_dActual[channel] = actual;
            m_dTarget[channel] = target;
            SplitPortSetting(probeCom, config.m_strProbePort, config.m_nProbeBaud);
            config.m_dXRayVoltage = tubeVoltage;
            config.m_dXRayCurrent = tubeCurrent;
            SplitPortSetting(xrayCom, config.m_strXRayPort, config.m_nXRayBaud);
        }
    }
    recordset.Close();
    // Also the channels without a task: their period would otherwise stay 0.
    for (ChannelConfig& config : m_channels)
        config.m_dZeroPeriod = BoundZeroPeriod(config.m_dZeroPeriod);
}

void CConfig::LoadChannelDisplays()
{
    CADORecordset recordset;
    if (UDataBase::GetInstance()->Query(&recordset,
                                        L"select cd_id, cd_com,cd_channel1, cd_channel2 from vrx_disp") &&
        recordset.GetRecordCount() != 0)
    {
        for (; !recordset.IsEOF(); recordset.MoveNext())
        {
            int id = 0, first = 0, second = 0;
            CString com;
            recordset.GetFieldValue(L"cd_id", id);
            recordset.GetFieldValue(L"cd_com", com);
            recordset.GetFieldValue(L"cd_channel1", first);
            recordset.GetFieldValue(L"cd_channel2", second);
            // One channel out of range drops the whole row, so the other channel of the pair gets
            // no link from it either.
            if (!IsChannel(first) || !IsChannel(second))
                continue;
            // Both channels of a row share one display link; a later row naming the same channel
            // replaces its id.
            for (int channel : {first, second})
            {
                ChannelConfig& config = m_channels[channel];
                config.m_nDispId = id;
                SplitPortSetting(com, config.m_strDispPort, config.m_nDispBaud);
            }
        }
    }
    recordset.Close();
}

void CConfig::LoadIni()
{
    // One read of the file for all its keys.
    CIniFile ini(GetExeDir() + L"\\config.ini");
    m_bRecording = ini.ReadInt(L"SYSTEM", L"Recording", 0) != 0;
    // Kept as the integer read, not reduced to true or false like the recording flag.
    m_bXRayUseFit = ini.ReadInt(L"SYSTEM", L"XRayUseFit", 0);
    for (int i = 0; i < kChannelCount; ++i)
    {
        CString key;
        key.Format(L"CHANNEL%d_ENABLE", i);
        m_sim[i].m_bEnabled = ini.ReadInt(L"SIM", key, 0) != 0;
        key.Format(L"CHANNEL%d_FILE", i);
        // The name as the station's 256-character buffer always held it.
        m_sim[i].m_strFile = ini.ReadString(L"SIM", key, L"").Left(255);
    }
}

void CConfig::LoadAgc()
{
    // No order is given, so with several rows the database decides which one comes first.
    LoadLink(L"select top 1 * from vrx_agc", L"ca_", m_agc);
}

void CConfig::LoadDisplay()
{
    // Same table as in LoadChannelDisplays, but only one row, and its channel numbers are stored
    // without a range check.
    LoadLink(L"select top 1 * from vrx_disp", L"cd_", m_disp);
}
