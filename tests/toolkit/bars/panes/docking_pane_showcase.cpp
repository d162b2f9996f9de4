// A frame in the VS2012 look with docking panes and their captions: two panes in a left
// column (the top one a tabbed pane of two tabs), one on the right and one at the bottom,
// the left top one active; an auto-hide
// strip on the right with a second right pane slid out:
// docking_pane_showcase.exe [seconds]
#include <afxwin.h>

#include <cstdlib>

#include "QVTPAutoHideToolBar.h"
#include "QVTPDockBar.h"
#include "QVTPDockingControlBar.h"
#include "QVTPFrameWnd.h"
#include "QVTPGlobalData.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPVisualManagerVS2012.h"

namespace
{
// The frame lays itself out through its dock manager.
class ShowcaseFrame : public CQVTPFrameWnd
{
public:
    void RecalcLayout(BOOL bNotify = TRUE) override { m_dockManager.RecalcLayout(bNotify); }
};

// A pane whose content is one list box filling its client area.
class ListPane : public CQVTPDockingControlBar
{
public:
    BOOL CreateIn(CWnd* pFrame, LPCTSTR lpszCaption, UINT nID, const CSize& size,
                  std::initializer_list<LPCTSTR> items)
    {
        if (!CreateWithRect(lpszCaption, pFrame, CRect(CPoint(0, 0), size), TRUE, nID,
                            WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT))
            return FALSE;
        m_list.Create(WS_CHILD | WS_VISIBLE | LBS_NOINTEGRALHEIGHT, CRect(0, 0, 10, 10), this, 1);
        m_list.SetFont(&qvtpGlobalData.FontRegular);
        for (LPCTSTR item : items)
            m_list.AddString(item);
        CRect rect;
        GetClientRect(rect);
        m_list.MoveWindow(rect);
        return TRUE;
    }
    CListBox m_list;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        const LRESULT lResult = CQVTPDockingControlBar::WindowProc(message, wParam, lParam);
        if (message == WM_SIZE && m_list.GetSafeHwnd() != NULL)
        {
            CRect rect;
            GetClientRect(rect);
            m_list.MoveWindow(rect);
        }
        return lResult;
    }
};
} // namespace

int main(int argc, char** argv)
{
    const int nSeconds = argc > 1 ? atoi(argv[1]) : 5;
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManagerVS2012));
    CQVTPVisualManager::GetInstance();
    CQVTPMenuGlyphs::Initialize();

    ShowcaseFrame* pFrame = new ShowcaseFrame;
    if (!pFrame->Create(NULL, _T("Docking panes"), WS_OVERLAPPEDWINDOW, CRect(20, 20, 720, 500)))
        return 1;
    pFrame->m_dockManager.SetFrame(pFrame);
    pFrame->m_dockManager.m_bEnableAdjustLayout = TRUE;
    CQVTPAutoHideDockBar* pStripRight = new CQVTPAutoHideDockBar;
    pStripRight->Create(CBRS_ALIGN_RIGHT, CRect(0, 0, 0, 100), pFrame, 0xE901);
    pFrame->m_dockManager.AddControlBar(pStripRight);
    pFrame->m_dockManager.LayoutDockedBars(NULL);

    ListPane solution, properties, output, toolbox, errors, classView;
    solution.CreateIn(pFrame, _T("Solution Explorer"), 101, CSize(200, 200),
                      {_T("Station"), _T("  Mill sensors"), _T("  Strip gauge"), _T("  Reports")});
    properties.CreateIn(pFrame, _T("Properties"), 102, CSize(200, 150),
                        {_T("Name  Gauge 1"), _T("Range  0..12 mm"), _T("Rate  2 kHz")});
    output.CreateIn(pFrame, _T("Output"), 103, CSize(400, 120),
                    {_T("Measuring started."), _T("Strip 4711: 3.02 mm mean, 0.01 mm spread.")});
    toolbox.CreateIn(pFrame, _T("Toolbox"), 104, CSize(150, 300), {_T("Pointer"), _T("Trend"), _T("Gauge")});
    errors.CreateIn(pFrame, _T("Error List"), 105, CSize(180, 300), {_T("0 errors"), _T("1 warning: gauge 2 drifts")});
    classView.CreateIn(pFrame, _T("Class View"), 106, CSize(200, 200), {_T("CGauge"), _T("CStrip"), _T("CTrend")});

    solution.DockToFrameWindow(CBRS_ALIGN_LEFT, NULL, 0, NULL, -1, FALSE);
    properties.InsertNextToPane(&solution, CBRS_ALIGN_BOTTOM);
    // The class view joins the solution explorer as a second, inactive tab.
    classView.AttachToTabWnd(&solution, 0, FALSE);
    toolbox.DockToFrameWindow(CBRS_ALIGN_RIGHT, NULL, 0, NULL, -1, FALSE);
    output.DockToFrameWindow(CBRS_ALIGN_BOTTOM, NULL, 0, NULL, -1, FALSE);
    errors.InsertNextToPane(&toolbox, CBRS_ALIGN_BOTTOM);
    errors.SetAutoHideMode(TRUE, CBRS_ALIGN_RIGHT, NULL, FALSE);
    // A second strip in the right auto-hide dock bar's row.
    toolbox.SetAutoHideMode(TRUE, CBRS_ALIGN_RIGHT, NULL, FALSE);

    pFrame->ShowWindow(SW_SHOW);
    pFrame->RecalcLayout();
    solution.m_list.SetFocus();
    for (ListPane* pPane : {&solution, &properties, &output})
        pPane->OnUpdateCmdUI(pFrame, FALSE);
    // The error list slides out of its strip and stays out (the cursor is elsewhere).
    errors.SetAutoHideCheckBlocked(TRUE);
    errors.Slide(TRUE, TRUE);
    for (int i = 0; i < 50 && errors.m_bSliding; i++)
        errors.SendMessage(WM_TIMER, CQVTPDockingControlBar::TimerSlideOut);
    pFrame->UpdateWindow();
    const DWORD dwEnd = ::GetTickCount() + static_cast<DWORD>(nSeconds) * 1000;
    MSG msg;
    while (::GetTickCount() < dwEnd)
    {
        while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
            ::DispatchMessage(&msg);
        ::Sleep(50);
    }
    for (ListPane* pPane : {&solution, &properties, &output, &toolbox, &errors, &classView})
        pPane->DestroyWindow();
    pFrame->DestroyWindow();
    return 0;
}
