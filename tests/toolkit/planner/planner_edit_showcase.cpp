// The in-place editor of an appointment open over a plain window, for looking at (not run by
// CTest): planner_edit_showcase.exe [seconds]
#include <afxwin.h>
#include <afxdisp.h>

#include "QVTPAppointment.h"

#include <cstdlib>

int main(int argc, char** argv)
{
    const int nSeconds = argc > 1 ? std::atoi(argv[1]) : 10;
    CWnd window;
    window.CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)),
                    _T("Appointment editor"), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 420, 180, NULL, NULL);
    window.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);

    CQVTPAppointment appointment;
    appointment.SetInterval(COleDateTime(2024, 6, 3, 9, 0, 0), COleDateTime(2024, 6, 3, 10, 30, 0));
    appointment.SetDescription(_T("Roll gap calibration"));
    appointment.SetEditRect(CRect(20, 40, 380, 64));
    appointment.SetSelected(TRUE);
    window.SetForegroundWindow();
    appointment.BeginEdit(&window);

    const DWORD dwEnd = ::GetTickCount() + static_cast<DWORD>(nSeconds) * 1000;
    while (::GetTickCount() < dwEnd && ::IsWindow(window.GetSafeHwnd()))
    {
        MSG msg;
        while (::PeekMessage(&msg, NULL, 0, 0, PM_NOREMOVE))
        {
            if (!AfxPumpMessage())
                return 0;
        }
        ::Sleep(20);
    }
    appointment.DestroyEditor();
    window.DestroyWindow();
    return 0;
}
