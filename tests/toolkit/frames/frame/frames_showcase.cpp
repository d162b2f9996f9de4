// A toolkit frame in the VS2012 look with its menu bar, a toolbar and docking panes (and
// the frame's own caption and border): the single-document frame, the MDI frame with three
// documents (overlapping, as MDI tabs, or as two tab groups side by side), or the
// single-document frame in print preview (a stand-in printer, two pages):
// frames_showcase.exe [sdi|mdi|tabs|groups|preview] [seconds]
#include <afxwin.h>
#include <afxdoc.h>
#include <afxprint.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "QVTPDockBar.h"
#include "QVTPDockingControlBar.h"
#include "QVTPFrameWnd.h"
#include "QVTPGlobalData.h"
#include "QVTPMenuBar.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPPrintPreviewView.h"
#include "QVTPWinApp.h"
#include "QVTPToolBar.h"
#include "QVTPVisualManagerVS2012.h"
#include "qvtp_test_frame.h"

namespace
{
// Builds a menu bar of five popups, each with a single entry "First" whose command ID is the
// uiFirst of its row. The caller gets the handle; Populate passes it straight to SetMenu, after
// which the menu belongs to the window and is destroyed with it.
HMENU MakeMenu()
{
    HMENU hMenu = ::CreateMenu();
    const struct
    {
        LPCTSTR lpszName;
        UINT uiFirst;
    } popups[] = {{_T("&File"), 100}, {_T("&Edit"), 110}, {_T("&View"), 120}, {_T("&Window"), 0xE130},
                  {_T("&Help"), 140}};
    for (const auto& p : popups)
    {
        HMENU hPopup = ::CreatePopupMenu();
        ::AppendMenu(hPopup, MF_STRING, p.uiFirst, _T("&First"));
        ::AppendMenu(hMenu, MF_POPUP, (UINT_PTR)hPopup, p.lpszName);
    }
    return hMenu;
}

// A pane whose content is one list box filling its client area.
class ListPane : public CQVTPDockingControlBar
{
public:
    // Returns FALSE before the list box is made if the pane itself cannot be created; the size
    // counts from a (0, 0) origin.
    BOOL CreateIn(CWnd* pFrame, LPCTSTR lpszCaption, UINT nID, const CSize& size, std::initializer_list<LPCTSTR> items)
    {
        if (!CreateWithRect(lpszCaption, pFrame, CRect(CPoint(0, 0), size), TRUE, nID,
                            WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT))
            return FALSE;
        // The 10 x 10 rectangle is a placeholder that Fit replaces. LBS_NOINTEGRALHEIGHT stops the
        // list box from rounding its height down to whole rows, which would leave a strip of the
        // pane uncovered.
        m_list.Create(WS_CHILD | WS_VISIBLE | LBS_NOINTEGRALHEIGHT, CRect(0, 0, 10, 10), this, 1);
        m_list.SetFont(&qvtpGlobalData.FontRegular);
        for (LPCTSTR item : items)
            m_list.AddString(item);
        // A WM_SIZE that arrived while the pane was being created found no list box and was
        // skipped by WindowProc, so the first fit is done here.
        Fit();
        return TRUE;
    }
    // Needs the list box window to exist; CreateIn calls it after creating the list, WindowProc
    // after checking the handle.
    void Fit()
    {
        CRect rect;
        GetClientRect(rect);
        m_list.MoveWindow(rect);
    }
    CListBox m_list;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The base class handles the message first, so Fit measures the client area after the
        // pane's own response to the new size.
        const LRESULT lResult = CQVTPDockingControlBar::WindowProc(message, wParam, lParam);
        if (message == WM_SIZE && m_list.GetSafeHwnd() != NULL)
            Fit();
        return lResult;
    }
};

using qvtp_test::AddDockBars;

// A template because it reaches m_Impl and DockControlBarToEdge on either frame class. The frame
// must have its window and its dock bars already, as both branches of main arrange. The bars come
// by reference because main owns them.
template <class TFrame> void Populate(TFrame* pFrame, CQVTPToolBar& toolbar, ListPane& solution, ListPane& output)
{
    ::SetMenu(pFrame->GetSafeHwnd(), MakeMenu());
    pFrame->m_Impl.CreateDefaultMenuBar();
    toolbar.CreateToolBar(pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER, 0xE800);
    // The ID is worked out before the button goes in, so on an empty toolbar New gets 1000, Open
    // 1001 and Report 1004.
    for (LPCTSTR lpszText : {_T("New"), _T("Open"), _T("Save"), _T("Measure"), _T("Report")})
        toolbar.InsertButton(new CQVTPToolbarButton(1000 + toolbar.GetCount(), -1, lpszText, FALSE, TRUE));
    toolbar.SetWindowText(_T("Standard"));
    toolbar.EnableDocking(CBRS_ALIGN_ANY);
    pFrame->DockControlBarToEdge(&toolbar, 0xE81B, NULL);
    solution.CreateIn(pFrame, _T("Station"), 101, CSize(200, 200),
                      {_T("Mill sensors"), _T("Strip gauge"), _T("Reports")});
    output.CreateIn(pFrame, _T("Output"), 103, CSize(400, 110),
                    {_T("Measuring started."), _T("Strip 4711: 3.02 mm mean, 0.01 mm spread.")});
    solution.DockToFrameWindow(CBRS_ALIGN_LEFT, NULL, 0, NULL, -1, FALSE);
    output.DockToFrameWindow(CBRS_ALIGN_BOTTOM, NULL, 0, NULL, -1, FALSE);
}

// Two measuring reports as pages of the preview.
class ReportView : public CView
{
    // The preview frame gets only the runtime class through its create context and makes the view
    // from that, so the class must support dynamic creation.
    DECLARE_DYNCREATE(ReportView)
public:
    // CView leaves OnDraw pure, so it has to be defined; the pages are drawn in OnPrint alone.
    void OnDraw(CDC*) override {}
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override
    {
        pInfo->SetMaxPage(2);
        pInfo->m_nNumPreviewPages = 2;
        // Two formats in one string, each ended by a line feed: the first for one page shown, the
        // second for a range.
        pInfo->m_strPageDesc = _T("Page %u\nPages %u-%u\n");
        return DoPreparePrinting(pInfo);
    }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
    {
        // Everything is placed relative to the drawing rectangle's left and top, since it need not
        // start at (0, 0).
        const CRect rect = pInfo->m_rectDraw;
        pDC->FillSolidRect(rect, RGB(255, 255, 255));
        CString strTitle;
        strTitle.Format(_T("Strip report %u"), pInfo->m_nCurPage);
        pDC->TextOut(rect.left + 40, rect.top + 40, strTitle);
        // The remainder runs from 0 to 10, so bars are 60 to 430 wide. On page 1 the first three
        // rows give 3, 10 and 6, hence 171, 430 and 282; page 2 starts with 6, so the two pages
        // look different.
        for (int i = 0; i < 12; ++i)
            pDC->FillSolidRect(rect.left + 40, rect.top + 100 + 30 * i, 60 + 37 * ((i * 7 + pInfo->m_nCurPage * 3) % 11),
                               14, RGB(30, 100, 200));
    }
    void StartPreview()
    {
        // The preview goes on after DoPrintPreview returns, so its state cannot be a local. It is
        // deleted here only when the preview fails to start.
        CPrintPreviewState* pState = new CPrintPreviewState;
        if (!DoPrintPreview(16960, this, RUNTIME_CLASS(CQVTPPrintPreviewView), pState))
            delete pState;
    }
};
IMPLEMENT_DYNCREATE(ReportView, CView)

HDC AFXAPI MakeStandInDC(void*) { return ::CreateCompatibleDC(NULL); }
const AFX_PRINTER_STANDIN kStandIn = {_T("Stand-in Printer"), _T("standin"), _T("NUL:"), &MakeStandInDC, NULL};

class ShowcaseApp : public CQVTPWinApp
{
public:
    ShowcaseApp() : CQVTPWinApp(_T("VornaFramesShowcase")) {}
};

// Dispatches messages for the given time in place of the application's Run loop, without calling
// its OnIdle. Each pass empties the queue and then sleeps 50 ms, so the end time is checked only
// between passes.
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
    // A mode that matches none of the names below ends up as the plain single-document frame.
    const CString strMode = argc > 1 ? CString(argv[1]) : CString(_T("sdi"));
    const bool bTabs = strMode == _T("tabs"), bGroups = strMode == _T("groups");
    const bool bMDI = strMode == _T("mdi") || bTabs || bGroups;
    const bool bPreview = strMode == _T("preview");
    ShowcaseApp app;
    AfxSetPrinterStandIn(&kStandIn);
    // atoi gives 0 for text that is not a number; Pump then returns without dispatching anything
    // and the window closes at once.
    const int nSeconds = argc > 2 ? atoi(argv[2]) : 5;
    CQVTPVisualManagerVS2012::SetStyle(0); // light
    // Comes after the application object, which installs a theme of its own, and before any frame
    // is created, so that the frame starts with the caption this theme draws.
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManagerVS2012));
    CQVTPVisualManager::GetInstance();
    CQVTPMenuGlyphs::Initialize();

    // Declared outside the branches so that the dock bars outlive the frame's window, which is
    // destroyed explicitly before main returns.
    std::vector<std::unique_ptr<CQVTPDockBar>> dockBars;
    CQVTPToolBar toolbar;
    ListPane solution, output;
    CFrameWnd* pWnd = NULL;
    if (bMDI)
    {
        // Allocated with new because a frame deletes itself with its window; DestroyWindow at the
        // end of main is what frees it.
        CQVTPMDIFrameWnd* pFrame = new CQVTPMDIFrameWnd;
        if (!pFrame->Create(NULL, _T("VORNA - MDI frame"), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                            CRect(10, 10, 810, 610)))
            return 1;
        AddDockBars(pFrame, dockBars);
        Populate(pFrame, toolbar, solution, output);
        pFrame->ShowWindow(SW_SHOW);
        pFrame->RecalcLayout();
        CQVTPMDITabSettings settings;
        settings.m_bAutoColor = TRUE;
        settings.m_nCloseButtonMode = 3;
        if (bTabs)
            pFrame->m_wndClientArea.EnableMDITabs(TRUE, settings);
        else if (bGroups)
            pFrame->EnableMDITabbedGroups(TRUE, settings);
        int i = 0;
        std::vector<CQVTPMDIChildWnd*> children;
        for (LPCTSTR lpszTitle : {_T("Strip 4711"), _T("Strip 4712"), _T("Trend"), _T("Gauge log")})
        {
            CQVTPMDIChildWnd* pChild = new CQVTPMDIChildWnd;
            // MDI tabs show children without a system menu over the whole client.
            pChild->Create(NULL, lpszTitle,
                           WS_CHILD | WS_VISIBLE | (bTabs ? WS_CAPTION | WS_THICKFRAME : WS_OVERLAPPEDWINDOW),
                           CRect(20 + 40 * i, 20 + 30 * i, 320 + 40 * i, 220 + 30 * i), pFrame);
            CEdit* pView = new CEdit;
            // With this pane ID, RecalcLayout gives the edit control the room left in the child,
            // so the 10 x 10 size is only provisional.
            pView->Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, CRect(0, 0, 10, 10), pChild, AFX_IDW_PANE_FIRST);
            pView->SetFont(&qvtpGlobalData.FontRegular);
            CString strText;
            strText.Format(_T("%s: thickness along the strip."), lpszTitle);
            pView->SetWindowText(strText);
            pChild->RecalcLayout();
            children.push_back(pChild);
            pFrame->m_wndClientArea.RefreshMDITabs(FALSE);
            i++;
        }
        if (bGroups)
        {
            // The last two documents go into a second group at the right.
            CQVTPMainClientAreaWnd& area = pFrame->m_wndClientArea;
            CQVTPTabWnd* pFirst = area.GetGroups().front();
            CRect rectFirst;
            pFirst->GetWindowRect(rectFirst);
            // The new group takes the right two fifths: for a first group 600 wide, left moves to
            // 240 before the right edge.
            rectFirst.left = rectFirst.right - rectFirst.Width() * 2 / 5;
            CQVTPTabWnd* pSecond = area.SplitGroup(pFirst, rectFirst, TRUE);
            // The tab index is looked up anew for each child because a move shifts the tabs behind
            // it: with tabs in creation order, child 3 drops from index 3 to 2 once child 2 has
            // left.
            for (int iChild : {2, 3})
                area.MoveChildToGroup(pFirst, pSecond, pFirst->GetTabFromHwnd(children[iChild]->GetSafeHwnd()));
            // Activates a document that stayed in the first group.
            pFrame->MDIActivate(children[1]);
        }
        pFrame->RecalcLayout();
        pWnd = pFrame;
    }
    else
    {
        CQVTPFrameWnd* pFrame = new CQVTPFrameWnd;
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(ReportView);
        // Only preview passes the context. Without it the frame creates no view, and the edit
        // control below takes the pane's place.
        if (!pFrame->Create(NULL, bPreview ? _T("VORNA - print preview") : _T("VORNA - SDI frame"),
                            WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CRect(10, 10, 810, 610), NULL, NULL, 0,
                            bPreview ? &context : NULL))
            return 1;
        AddDockBars(pFrame, dockBars);
        Populate(pFrame, toolbar, solution, output);
        if (!bPreview)
        {
            CEdit* pView = new CEdit;
            pView->Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, CRect(0, 0, 10, 10), pFrame, AFX_IDW_PANE_FIRST);
            pView->SetFont(&qvtpGlobalData.FontRegular);
            pView->SetWindowText(_T("The view fills the room the bars leave."));
        }
        pFrame->ShowWindow(SW_SHOW);
        pFrame->RecalcLayout();
        if (bPreview)
        {
            // There is no document to activate the view, so this call makes the pane the active
            // view; GetActiveView relies on that in the next step.
            pFrame->InitialUpdateFrame(NULL, TRUE);
            if (ReportView* pView = DYNAMIC_DOWNCAST(ReportView, pFrame->GetActiveView()))
                pView->StartPreview();
        }
        pWnd = pFrame;
    }
    pWnd->UpdateWindow();
    Pump(nSeconds);
    // The panes and the toolbar are locals of main, so their windows are destroyed here, ahead of
    // the frame that holds them.
    solution.DestroyWindow();
    output.DestroyWindow();
    toolbar.DestroyWindow();
    pWnd->DestroyWindow();
    AfxSetPrinterStandIn(NULL);
    return 0;
}
