// The time texts the appointment painters share: the widest time of the locale, whether a
// moment lies after midnight, and a time formatted as the appointment's own texts are.
#ifndef VORNA_TOOLKIT_PLANNER_QVTPPLANNERTIMETEXTS_H
#define VORNA_TOOLKIT_PLANNER_QVTPPLANNERTIMETEXTS_H

#include "QVTPAppointment.h"
#include "QVTPPlannerView.h"

#include <algorithm>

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

// The width of a time column: the sample and the locale's own texts of the two-digit hours,
// since a locale's format may be wider than the sample (a space before the day-half marker).
inline int TimeColumnWidth(CDC* pDC)
{
    int nWidth = pDC->GetTextExtent(SampleTimeText()).cx;
    static const int kHours[] = {0, 10, 11, 12, 22, 23};
    for (int nHour : kHours)
    {
        for (int nMinute : {0, 59})
        {
            const CString strText = ShortTimeText(COleDateTime(2005, 1, 1, nHour, nMinute, 0));
            nWidth = std::max(nWidth, (int)pDC->GetTextExtent(strText).cx);
        }
    }
    return nWidth;
}
} // namespace QVTPPlannerTimeTexts

#endif  // VORNA_TOOLKIT_PLANNER_QVTPPLANNERTIMETEXTS_H
