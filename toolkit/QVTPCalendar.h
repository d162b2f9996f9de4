// The toolkit's month calendar window. Only what the foundation's mouse-wheel
// forwarding reads is declared here; the calendar controls complete the class.
#pragma once

#include <afxwin.h>

class CQVTPCalendar : public CWnd
{
    DECLARE_DYNAMIC(CQVTPCalendar)

public:
    CQVTPCalendar() : m_hWndMonthPicker(NULL) {}

    // The open month picker drop-down, NULL when none.
    HWND m_hWndMonthPicker;
    // Painted in the running theme's look (completed by its own component).
    BOOL m_bVisualManagerStyle = FALSE;
};
