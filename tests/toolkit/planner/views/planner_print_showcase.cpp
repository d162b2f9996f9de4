// The planner's document view in the toolkit's print preview, for looking at (not run by
// CTest): planner_print_showcase.exe [seconds] [type 0 day|1 work week|2 week|3 month]. The
// pages go to a stand-in printer whose pages are memory DCs.
#include <afxwin.h>
#include <afxdoc.h>
#include <afxprint.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "QVTPAppointment.h"
#include "QVTPDockBar.h"
#include "QVTPFrameWnd.h"
#include "QVTPPlannerManagerCtrl.h"
#include "QVTPPrintPreviewView.h"
#include "QVTPWinApp.h"
#include "qvtp_test_frame.h"

namespace
{
class ShowcaseApp : public CQVTPWinApp
{
public:
    ShowcaseApp() : CQVTPWinApp(_T("VornaPlannerPrintShowcase")) {}
};

class PreviewedView : public CQVTPPlannerManagerView
{
    DECLARE_DYNCREATE(PreviewedView)
public:
    // The state is on the heap because the preview stays open after this call returns. If
    // DoPrintPreview fails, the state still belongs to the caller and is deleted here.
    void StartPreview()
    {
        CPrintPreviewState* pState = new CPrintPreviewState;
        if (!DoPrintPreview(CQVTPPrintPreviewView::ToolBarResId, this, RUNTIME_CLASS(CQVTPPrintPreviewView), pState))
            delete pState;
    }
};
IMPLEMENT_DYNCREATE(PreviewedView, CQVTPPlannerManagerView)

HDC AFXAPI MakeStandInDC(void*) { return ::CreateCompatibleDC(NULL); }
const AFX_PRINTER_STANDIN kStandIn = {_T("Stand-in Printer"), _T("standin"), _T("NUL:"), &MakeStandInDC, NULL};

void Add(CQVTPPlannerManagerCtrl& ctrl, const COleDateTime& start, const COleDateTime& finish, LPCTSTR lpszText,
         BOOL bAllDay = FALSE, COLORREF clrBack = (COLORREF)CQVTPAppointment::NoColor)
{
    auto* pApp = new CQVTPAppointment;
    pApp->SetInterval(start, finish);
    pApp->SetDescription(lpszText);
    pApp->SetAllDay(bAllDay);
    pApp->SetBackgroundColor(clrBack);
    ctrl.AddAppointment(pApp, FALSE, FALSE);
}

// Drains the message queue, sleeps 50 ms and repeats until the deadline, so that the preview can
// paint meanwhile. With 0 seconds the loop body does not run.
void Pump(int nSeconds)
{
    const DWORD dwEnd = ::GetTickCount() + static_cast<DWORD>(nSeconds) * 1000;
    MSG msg;
    while (::GetTickCount() < dwEnd)
    {
        while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
        ::Sleep(50);
    }
}
} // namespace

int main(int argc, char** argv)
{
    const int nSeconds = argc > 1 ? atoi(argv[1]) : 5;
    const int nType = argc > 2 ? atoi(argv[2]) : 0;
    ShowcaseApp app;
    AfxSetPrinterStandIn(&kStandIn);
    CQVTPFrameWnd* pFrame = new CQVTPFrameWnd;
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(PreviewedView);
    if (!pFrame->Create(NULL, _T("VORNA - planner print preview"), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                        CRect(10, 10, 810, 710), NULL, NULL, 0, &context))
        return 1;
    std::vector<std::unique_ptr<CQVTPDockBar>> dockBars;
    qvtp_test::AddDockBars(pFrame, dockBars);
    pFrame->ShowWindow(SW_SHOW);
    // This makes the view the active one, which GetActiveView relies on below.
    pFrame->InitialUpdateFrame(NULL, TRUE);
    pFrame->RecalcLayout();
    auto* pView = DYNAMIC_DOWNCAST(PreviewedView, pFrame->GetActiveView());
    if (pView == NULL)
        return 1;
    CQVTPPlannerManagerCtrl& ctrl = pView->GetPlanner();
    const COleDateTime day(2026, 3, 11, 0, 0, 0);
    Add(ctrl, day + COleDateTimeSpan(0, 9, 0, 0), day + COleDateTimeSpan(0, 10, 0, 0), _T("Roll change"));
    Add(ctrl, day + COleDateTimeSpan(0, 9, 30, 0), day + COleDateTimeSpan(0, 11, 0, 0), _T("Gauge check"),
        FALSE, RGB(255, 240, 200));
    Add(ctrl, day + COleDateTimeSpan(0, 13, 15, 0), day + COleDateTimeSpan(0, 13, 45, 0), _T("Shift report"));
    // Reaches from 10 March 00:00 to 12 March 00:00, across the day shown.
    Add(ctrl, day - COleDateTimeSpan(1, 0, 0, 0), day + COleDateTimeSpan(1, 0, 0, 0), _T("Trial campaign"), TRUE);
    ctrl.SetType(nType, FALSE);
    ctrl.SetDate(day);
    pView->StartPreview();
    pFrame->UpdateWindow();
    Pump(nSeconds);
    // An MFC frame window deletes its own object once destroyed, so pFrame must not be deleted or
    // used afterwards.
    pFrame->DestroyWindow();
    AfxSetPrinterStandIn(NULL);
    return 0;
}
