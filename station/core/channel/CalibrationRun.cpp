/*
 * Runs a channel through its recorded calibration plates, one database row per plate. Start loads
 * the rows and begins the first countdown; Step, called once per tick, counts down, stores the
 * plate's average voltage and moves to the next row. OnReading gathers the readings while the
 * averaging window is open and, between plates, restarts the countdown when the voltage jumps. The
 * flags, sums and shown value are shared under m_lock, while the database work in Step is done
 * outside it.
 */
#include "channel/CalibrationRun.h"

#include "config/Config.h"
#include "config/ConfigDatabase.h"
#include "database/AdoDatabase.h"

#include <cmath>

namespace
{
// The 0 mm plate: its average is also the channel's zero.
const double kZeroPlate = 1e-6;
// The averaging window opens this many ticks into the countdown and closes when
// one second is left.
const int kAverageOpensAfter = 5;
const int kAverageClosesAt = 1;
}

CCalibrationRun::CCalibrationRun(int index, ChannelConfig& channel)
    : m_nIndex(index), m_channel(channel), m_pCalibSet(new CADORecordset)
{
}

CCalibrationRun::~CCalibrationRun() = default;

// Clears the state before closing the rows, so a later Step returns at once. True means that rows
// were still open, which is also the case after a finished run.
bool CCalibrationRun::Abandon()
{
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_bCalibrating = false;
        m_bWaitPlate = false;
        m_bAveraging = false;
        m_nCountdown = 0;
    }
    if (!m_pCalibSet->IsOpen())
        return false;
    m_pCalibSet->Close();
    return true;
}

bool CCalibrationRun::Start(int materialId, double voltage, double shown)
{
    CString statement;
    statement.Format(L"select cct_distance, cct_voltage from vrx_calibration, vrx_calibration_test "
                     L"where cc_id = cct_cc_id and cc_channel=%d and cc_cm_id=%d",
                     m_nIndex, materialId);
    // Queried before the state is touched: without any row the run does not start and the flags
    // stay as they were.
    if (!UDataBase::GetInstance()->Query(m_pCalibSet.get(), statement.GetString()) ||
        m_pCalibSet->IsEOF())
        return false;

    std::lock_guard<std::mutex> hold(m_lock);
    m_bCalibrating = true;
    m_bWaitPlate = false;
    // The reference for the first jump if the first plate gathers no reading; otherwise its
    // average replaces this value.
    m_dRefVoltage = voltage;
    m_nCountdown = m_channel.m_nCalibTimes;
    m_bAveraging = false;
    m_dAvgSum = 0.0;
    m_nAvgCount = 0;
    m_dShown = shown;
    return true;
}

SCalibrationTick CCalibrationRun::Step()
{
    SCalibrationTick tick;
    double sum = 0.0;
    int count = 0;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        if (!m_bCalibrating || m_bWaitPlate)
            return tick;
        if (m_nCountdown > 0)
        {
            // The value before the decrement is reported: at 20 the tick carries 20 and m_dShown
            // becomes 2.0.
            const int shown = m_nCountdown;
            m_nCountdown = shown - 1;
            m_dShown = shown / 10.0;
            // With 20 ticks the window opens at the end of the 5th (countdown 15) and closes at
            // the end of the 19th (countdown 1). With 6 it opens and closes in the same tick, and
            // with fewer than 5 it never opens, so the plate ends with an empty average.
            if (m_nCountdown == m_channel.m_nCalibTimes - kAverageOpensAfter)
            {
                m_dAvgSum = 0.0;
                m_nAvgCount = 0;
                m_bAveraging = true;
            }
            if (m_nCountdown == kAverageClosesAt)
                m_bAveraging = false;
            tick.kind = SCalibrationTick::Countdown;
            tick.seconds = shown;
            return tick;
        }
        // The countdown has run out. From here Step does nothing more until OnReading sees the
        // next plate.
        m_bWaitPlate = true;
        // What this plate gathered; the next plate starts from nothing, so a window
        // that never opens cannot reuse an earlier plate's readings.
        m_bAveraging = false;
        sum = m_dAvgSum;
        count = m_nAvgCount;
        m_dAvgSum = 0.0;
        m_nAvgCount = 0;
    }
    if (m_pCalibSet->IsEOF())
        return tick;

    double plate = 0.0;
    m_pCalibSet->GetFieldValue(L"cct_distance", plate);
    tick.recordedPlate = plate;
    // Without readings the row keeps its old voltage and the run still goes on to the next plate.
    if (count > 0)
    {
        const double average = sum / count;
        if (plate < kZeroPlate)
        {
            m_channel.m_dZero = average;
            SaveCalibZero(m_nIndex, m_channel.m_nMaterialId, average);
        }
        m_pCalibSet->Edit();
        m_pCalibSet->SetFieldValue(L"cct_voltage", average);
        m_pCalibSet->Update();
        tick.recorded = true;
        tick.average = average;
        std::lock_guard<std::mutex> hold(m_lock);
        // The next plate is recognised by its distance from this average.
        m_dRefVoltage = average;
    }
    else
    {
        tick.emptyAverage = true;
    }

    m_pCalibSet->MoveNext();
    if (m_pCalibSet->IsEOF())
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_bCalibrating = false;
        m_bWaitPlate = false;
        m_nCountdown = 0;
        tick.kind = SCalibrationTick::Finished;
        return tick;
    }
    double next = 0.0;
    m_pCalibSet->GetFieldValue(L"cct_distance", next);
    tick.kind = SCalibrationTick::NextPlate;
    tick.plate = next;
    std::lock_guard<std::mutex> hold(m_lock);
    // While waiting, the shown value is the thickness of the plate to put on next.
    m_dShown = next;
    return tick;
}

void CCalibrationRun::OnReading(double volts, double jumpThreshold)
{
    std::lock_guard<std::mutex> hold(m_lock);
    if (m_bAveraging)
    {
        m_dAvgSum += volts;
        ++m_nAvgCount;
    }
    // With a reference of 3.2 V and a threshold of 0.5, a reading of 3.6 keeps waiting and 3.8
    // restarts the countdown. That reading is not averaged, since the window opens later, in Step.
    if (m_bCalibrating && m_bWaitPlate && std::fabs(volts - m_dRefVoltage) > jumpThreshold)
    {
        m_bWaitPlate = false;
        m_nCountdown = m_channel.m_nCalibTimes;
    }
}

bool CCalibrationRun::IsActive() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_bCalibrating;
}

bool CCalibrationRun::GetShown(bool& countingDown, double& shown) const
{
    std::lock_guard<std::mutex> hold(m_lock);
    // Both values are read under one lock, so the caller can tell whether shown is a countdown or
    // a plate thickness.
    countingDown = m_bCalibrating && !m_bWaitPlate;
    shown = m_dShown;
    return m_bCalibrating;
}
