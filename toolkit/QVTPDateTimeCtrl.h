// The toolkit's date and time field. Declared with what the month calendar's drop-down
// calls; completed by its own component.
#pragma once

#include <afxwin.h>
#include <afxdisp.h>

class CQVTPCalendar;

class CQVTPDateTimeCtrl : public CButton
{
    DECLARE_DYNAMIC(CQVTPDateTimeCtrl)
public:
    CQVTPDateTimeCtrl() : m_pDropDown(NULL) {}

    // Closes the open drop-down calendar; a non-empty date becomes the value.
    void CloseDropDown(const COleDateTime& date);

    CQVTPCalendar* m_pDropDown;
    COleDateTime m_date;
};
