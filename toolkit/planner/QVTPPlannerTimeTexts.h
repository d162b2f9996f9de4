// The time texts the appointment painters share: the widest time of the locale, whether a
// moment lies after midnight, and a time formatted as the appointment's own texts are.
#ifndef VORNA_TOOLKIT_PLANNER_QVTPPLANNERTIMETEXTS_H
#define VORNA_TOOLKIT_PLANNER_QVTPPLANNERTIMETEXTS_H

#include "QVTPAppointment.h"
#include "QVTPPlannerView.h"

namespace QVTPPlannerTimeTexts
{
// The widest time text of the locale: 23:59 with the day-half marker when there is one.
inline CString SampleTimeText()
{
    CString strPicture = _T("%H") + CQVTPPlannerView::GetTimeSeparator() + _T("%M");
    if (!CQVTPPlannerView::Is24HourClock())
        strPicture += _T("%p");
    CString strText = COleDateTime(2005, 1, 1, 23, 59, 0).Format(strPicture);
    strText.MakeLower();
    return strText;
}

inline BOOL HasTimeOfDay(const COleDateTime& date)
{
    return date.GetHour() != 0 || date.GetMinute() != 0 || date.GetSecond() != 0;
}

// Hours and minutes in lower case, as an appointment's start and finish texts.
inline CString ShortTimeText(const COleDateTime& date)
{
    CString strText;
    CQVTPAppointment::FormatTime(strText, date, TIME_NOSECONDS, FALSE);
    strText.MakeLower();
    return strText;
}
} // namespace QVTPPlannerTimeTexts

#endif  // VORNA_TOOLKIT_PLANNER_QVTPPLANNERTIMETEXTS_H
