// What several planner sources share: date tests on the class library's COleDateTime with
// half-second tolerance, the length of a day less one second, and which view types lay out
// days side by side. Sources of the area are compiled together in batches, so these live here
// once rather than in each of them.
#ifndef VORNA_TOOLKIT_PLANNER_QVTPPLANNERSUPPORT_H
#define VORNA_TOOLKIT_PLANNER_QVTPPLANNERSUPPORT_H

#include <afxdisp.h>

#include <cmath>

#include "QVTPPlannerDates.h"
#include "QVTPPlannerManagerCtrl.h"

namespace
{
// 23:59:59 as a fraction of a day.
const double kDayLessOneSecond = 23.0 / 24 + 59.0 / 1440 + 59.0 / 86400;

inline bool IsValid(const COleDateTime& date)
{
    return date.GetStatus() == COleDateTime::valid;
}

// A valid date within half a second of the zero date.
inline BOOL IsZeroDate(const COleDateTime& date)
{
    return date.GetStatus() == COleDateTime::valid && fabs(date.m_dt) < QVTPPlannerDates::kHalfSecond;
}

// first <= date <= last, half a second counting as equal.
inline BOOL InRange(const COleDateTime& date, const COleDateTime& first, const COleDateTime& last)
{
    return date.m_dt >= first.m_dt - QVTPPlannerDates::kHalfSecond &&
           date.m_dt <= last.m_dt + QVTPPlannerDates::kHalfSecond;
}

// The view types that show days side by side with a time scale.
inline BOOL IsDayLikeType(int nType)
{
    return nType == QVTP_PLANNER_TYPE_DAY || nType == QVTP_PLANNER_TYPE_WORK_WEEK || nType == QVTP_PLANNER_TYPE_MULTI;
}
} // namespace

#endif  // VORNA_TOOLKIT_PLANNER_QVTPPLANNERSUPPORT_H
