// The date and time field: what its drop-down calendar calls.
#include "QVTPDateTimeCtrl.h"

#include "QVTPCalendar.h"

IMPLEMENT_DYNAMIC(CQVTPDateTimeCtrl, CButton)

void CQVTPDateTimeCtrl::CloseDropDown(const COleDateTime& date)
{
    if (m_pDropDown == NULL)
        return;
    if (!CQVTPCalendar::IsEmptyDate(date))
        m_date = date;
    // The calendar deletes itself with its window.
    CQVTPCalendar* pCalendar = m_pDropDown;
    m_pDropDown = NULL;
    if (pCalendar->GetSafeHwnd() != NULL)
        pCalendar->SendMessage(WM_CLOSE);
    if (GetSafeHwnd() != NULL)
        SetFocus();
}
