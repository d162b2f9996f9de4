// The in-place editor of an appointment open over a plain window, for looking at (not run by
// CTest): planner_edit_showcase.exe [seconds]
#include <afxwin.h>
#include <afxdisp.h>

#include "QVTPAppointment.h"

#include <cstdlib>

namespace
{
// Paints the appointment's box and its times around the editor, as a planner view would.
class CShowcaseWindow : public CWnd
{
public:
    CRect m_rectAppointment;
    CString m_strTimes;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Painting is done here without a message map; the other messages keep CWnd's handling.
        if (message != WM_PAINT)
            return CWnd::WindowProc(message, wParam, lParam);
        PAINTSTRUCT ps;
        // BeginPaint also marks the window as painted; without it and the matching EndPaint,
        // WM_PAINT would come again and again.
        CDC* pDC = BeginPaint(&ps);
        pDC->FillSolidRect(m_rectAppointment, RGB(198, 222, 246));
        CBrush border(RGB(70, 110, 170));
        pDC->FrameRect(m_rectAppointment, &border);
        pDC->SetBkMode(TRANSPARENT);
        CFont* pOldFont = pDC->SelectObject(CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))));
        // A strip for the times above the editor: for the box (14, 14, 386, 100) it is (20, 18,
        // 386, 34), and the edit rectangle set in main starts at 40.
        CRect rectText(m_rectAppointment.left + 6, m_rectAppointment.top + 4, m_rectAppointment.right, m_rectAppointment.top + 20);
        pDC->DrawText(m_strTimes, rectText, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
        pDC->SelectObject(pOldFont);
        EndPaint(&ps);
        return 0;
    }
};
} // namespace

int main(int argc, char** argv)
{
    const int nSeconds = argc > 1 ? std::atoi(argv[1]) : 10;
    CShowcaseWindow window;
    window.CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)),
                    _T("Appointment editor"), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 420, 180, NULL, NULL);
    window.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);

    CQVTPAppointment appointment;
    appointment.SetInterval(COleDateTime(2024, 6, 3, 9, 0, 0), COleDateTime(2024, 6, 3, 10, 30, 0));
    appointment.SetDescription(_T("Roll gap calibration"));
    appointment.SetEditRect(CRect(20, 40, 380, 64));
    // BeginEdit refuses an appointment that is not selected, so this has to come first.
    appointment.SetSelected(TRUE);
    window.m_rectAppointment = CRect(14, 14, 386, 100);
    window.m_strTimes = appointment.GetStartText() + _T("-") + appointment.GetFinishText();
    window.Invalidate();
    // Paints the box now, so that it is there before the editor opens on top of it.
    window.UpdateWindow();
    window.SetForegroundWindow();
    appointment.BeginEdit(&window);

    const DWORD dwEnd = ::GetTickCount() + static_cast<DWORD>(nSeconds) * 1000;
    // IsWindow ends the wait early when the user closes the window.
    while (::GetTickCount() < dwEnd && ::IsWindow(window.GetSafeHwnd()))
    {
        MSG msg;
        // Only peeks, as AfxPumpMessage fetches the message itself; it returns FALSE on WM_QUIT.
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
