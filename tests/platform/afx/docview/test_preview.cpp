// Print preview in a single-document frame: entering and leaving, the page and zoom
// commands, the page text, where the pages go and how printer points land on the screen.
#include <afxdoc.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "docviewres.h"

namespace
{
class PreviewApp : public CWinApp
{
public:
    PreviewApp() : CWinApp(_T("VornaPreviewTest")) {}
};

std::vector<CString> g_prompts;
int AFXAPI RecordPrompt(HWND, LPCTSTR lpszText, LPCTSTR, UINT)
{
    g_prompts.push_back(lpszText);
    return IDOK;
}

// A printer whose pages are memory DCs: the screen's metrics, 96 pixels per inch.
HDC AFXAPI MakeStandInDC(void*) { return ::CreateCompatibleDC(NULL); }
const AFX_PRINTER_STANDIN kStandIn = {_T("Stand-in Printer"), _T("standin"), _T("NUL:"), &MakeStandInDC, NULL};

const CString kNoPrinter = _T("没有可用的打印机。请先安装打印机并设为默认打印机。");

// Shown by its own style (the frame itself stays hidden in these tests).
bool Shown(const CWnd& wnd) { return (wnd.GetStyle() & WS_VISIBLE) != 0; }

// A bar of fixed thickness along the top (tool bar) or bottom (status bar, shows its text).
class CTestBar : public CControlBar
{
public:
    CTestBar(DWORD dwAlign, int nThickness) : m_dwAlign(dwAlign), m_nThickness(nThickness) {}
    BOOL CreateBar(CWnd* pParent, UINT nID)
    {
        return CWnd::Create(NULL, NULL, WS_CHILD | WS_VISIBLE | m_dwAlign, CRect(0, 0, 0, 0), pParent, nID);
    }
    CSize CalcFixedLayout(BOOL, BOOL) override { return CSize(32767, m_nThickness); }
    DWORD m_dwAlign;
    int m_nThickness;
};

// Three pages (a black top-left quarter on each), two to a preview when asked.
class CPagesView : public CView
{
    DECLARE_DYNCREATE(CPagesView)
public:
    static UINT s_nPreviewPages;
    static BOOL s_bRefuse; // OnPreparePrinting says no (the job is not wanted)
    std::vector<UINT> printed;
    int begun = 0, ended = 0;
    void OnDraw(CDC*) override {}
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override
    {
        pInfo->SetMaxPage(3);
        pInfo->m_nNumPreviewPages = s_nPreviewPages;
        return !s_bRefuse && DoPreparePrinting(pInfo);
    }
    void OnBeginPrinting(CDC*, CPrintInfo*) override { begun++; }
    void OnEndPrinting(CDC*, CPrintInfo*) override { ended++; }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
    {
        printed.push_back(pInfo->m_nCurPage);
        pDC->FillSolidRect(0, 0, pInfo->m_rectDraw.Width() / 2, pInfo->m_rectDraw.Height() / 2, RGB(0, 0, 0));
    }

protected:
    DECLARE_MESSAGE_MAP()
};
UINT CPagesView::s_nPreviewPages = 1;
BOOL CPagesView::s_bRefuse = FALSE;
IMPLEMENT_DYNCREATE(CPagesView, CView)
BEGIN_MESSAGE_MAP(CPagesView, CView)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CView::OnFilePrintPreview)
END_MESSAGE_MAP()

// A preview that records the page numbers it is asked to show.
class CRecordingPreview : public CPreviewView
{
    DECLARE_DYNCREATE(CRecordingPreview)
public:
    static std::vector<CSize> s_shown;
    void OnDisplayPageNumber(UINT nPage, UINT nPagesDisplayed) override
    {
        s_shown.push_back(CSize((int)nPage, (int)nPagesDisplayed));
        CPreviewView::OnDisplayPageNumber(nPage, nPagesDisplayed);
    }
};
std::vector<CSize> CRecordingPreview::s_shown;
IMPLEMENT_DYNCREATE(CRecordingPreview, CPreviewView)

// An SDI frame with menu, accelerators, a tool bar (24), a status bar (20) and the view;
// its client is 640 x 480.
struct PreviewFixture : public ::testing::Test
{
    PreviewApp app;
    CFrameWnd* pFrame = NULL;
    CPagesView* pView = NULL;
    CTestBar toolBar{CBRS_TOP, 24};
    CTestBar statusBar{CBRS_BOTTOM, 20};
    AFX_MESSAGEBOX_HOOK oldBox = NULL;
    HMENU hMenu = NULL;
    HACCEL hAccel = NULL;

    void SetUp() override
    {
        g_prompts.clear();
        CPagesView::s_nPreviewPages = 1;
        CPagesView::s_bRefuse = FALSE;
        oldBox = AfxSetMessageBoxHook(&RecordPrompt);
        AfxSetPrinterStandIn(&kStandIn);
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CPagesView);
        pFrame = new CFrameWnd;
        ASSERT_TRUE(pFrame->LoadFrame(IDR_PREVIEWMAIN, WS_OVERLAPPEDWINDOW, NULL, &context));
        app.m_pMainWnd = pFrame;
        ASSERT_TRUE(toolBar.CreateBar(pFrame, AFX_IDW_TOOLBAR));
        ASSERT_TRUE(statusBar.CreateBar(pFrame, AFX_IDW_STATUS_BAR));
        CRect rect(0, 0, 640, 480);
        ::AdjustWindowRectEx(&rect, pFrame->GetStyle(), TRUE, pFrame->GetExStyle());
        pFrame->SetWindowPos(NULL, 0, 0, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOMOVE);
        pFrame->InitialUpdateFrame(NULL, FALSE); // hidden: showing costs seconds under Wine
        pFrame->RecalcLayout();
        pView = DYNAMIC_DOWNCAST(CPagesView, pFrame->GetActiveView());
        ASSERT_NE(nullptr, pView);
        CRect client;
        pFrame->GetClientRect(&client);
        ASSERT_EQ(CSize(640, 480), client.Size());
        hMenu = ::GetMenu(pFrame->m_hWnd);
        hAccel = pFrame->m_hAccelTable;
        ASSERT_NE(nullptr, hMenu);
        ASSERT_NE(nullptr, hAccel);
    }
    void TearDown() override
    {
        if (pFrame != NULL && ::IsWindow(pFrame->m_hWnd))
            pFrame->DestroyWindow();
        app.m_pMainWnd = NULL;
        AfxSetMessageBoxHook(oldBox);
        AfxSetPrinterStandIn(NULL);
    }
    CPreviewView* Preview() { return DYNAMIC_DOWNCAST(CPreviewView, pFrame->GetDlgItem(AFX_IDW_PANE_FIRST)); }
    void Command(UINT nID) { pFrame->SendMessage(WM_COMMAND, nID, 0); }
    CString StatusText()
    {
        CString text;
        statusBar.GetWindowText(text);
        return text;
    }
    CRect ClientRectOf(CWnd* pWnd)
    {
        CRect rect;
        pWnd->GetWindowRect(&rect);
        pFrame->ScreenToClient(&rect);
        return rect;
    }
};
}

TEST_F(PreviewFixture, EnteringAndLeavingGivesTheFrameBack)
{
    Command(ID_FILE_PRINT_PREVIEW);
    CPreviewView* pPreview = Preview();
    ASSERT_NE(nullptr, pPreview);
    EXPECT_TRUE(g_prompts.empty());
    // The view is kept aside as 0xEA21, hidden; the preview is the active view.
    EXPECT_EQ(pView, pFrame->GetDlgItem(AFX_IDW_PANE_SAVE));
    EXPECT_EQ(0xEA21, pView->GetDlgCtrlID());
    EXPECT_FALSE(Shown(*pView));
    EXPECT_EQ(pPreview, pFrame->GetActiveView());
    EXPECT_EQ(pView->GetDocument(), pPreview->GetDocument());
    // No menu, no accelerators, no tool bar; the status bar and the preview bar show.
    EXPECT_EQ(nullptr, ::GetMenu(pFrame->m_hWnd));
    EXPECT_EQ(nullptr, pFrame->m_hAccelTable);
    EXPECT_FALSE(Shown(toolBar));
    EXPECT_TRUE(Shown(statusBar));
    CWnd* pBar = pFrame->GetDlgItem(AFX_IDW_PREVIEW_BAR);
    ASSERT_NE(nullptr, pBar);
    EXPECT_TRUE(Shown(*pBar));
    EXPECT_EQ(0x3u, pPreview->m_pPreviewState->dwStates); // tool bar and status bar were shown
    // Layout: preview bar 30 on top, status bar 20 below, the preview between; the
    // menu's room is the preview's too.
    CRect client;
    pFrame->GetClientRect(&client);
    EXPECT_GT(client.bottom, 480);
    EXPECT_EQ(CRect(0, 0, 640, 30), ClientRectOf(pBar));
    EXPECT_EQ(CRect(0, 30, 640, client.bottom - 20), ClientRectOf(pPreview));
    EXPECT_EQ(CRect(0, client.bottom - 20, 640, client.bottom), ClientRectOf(&statusBar));
    EXPECT_EQ(1, pView->begun);
    EXPECT_STREQ(_T("第 1 页"), StatusText());

    // The bar's buttons are the preview's commands.
    const UINT buttons[] = {0xE304, 0xE302, 0xE303, 0xE301, 0xE305, 0xE306, 0xE300};
    for (UINT nID : buttons)
        EXPECT_NE(nullptr, pBar->GetDlgItem(nID)) << nID;

    // Close: everything as it was.
    Command(AFX_ID_PREVIEW_CLOSE);
    EXPECT_EQ(nullptr, pFrame->GetDlgItem(AFX_IDW_PANE_SAVE));
    EXPECT_EQ(nullptr, pFrame->GetDlgItem(AFX_IDW_PREVIEW_BAR));
    EXPECT_EQ(pView, pFrame->GetDlgItem(AFX_IDW_PANE_FIRST));
    EXPECT_TRUE(Shown(*pView));
    EXPECT_EQ(pView, pFrame->GetActiveView());
    EXPECT_EQ(hMenu, ::GetMenu(pFrame->m_hWnd));
    EXPECT_EQ(hAccel, pFrame->m_hAccelTable);
    EXPECT_TRUE(Shown(toolBar));
    EXPECT_TRUE(Shown(statusBar));
    EXPECT_EQ(CRect(0, 24, 640, 460), ClientRectOf(pView));
    EXPECT_EQ(1, pView->ended);

    // A bar hidden before stays hidden after.
    pFrame->ShowControlBar(&toolBar, FALSE, FALSE);
    Command(ID_FILE_PRINT_PREVIEW);
    ASSERT_NE(nullptr, Preview());
    EXPECT_EQ(0x2u, Preview()->m_pPreviewState->dwStates);
    Command(AFX_ID_PREVIEW_CLOSE);
    EXPECT_FALSE(Shown(toolBar));
    EXPECT_TRUE(Shown(statusBar));
}

TEST_F(PreviewFixture, ClosingTheFrameEndsOnlyThePreview)
{
    Command(ID_FILE_PRINT_PREVIEW);
    ASSERT_NE(nullptr, Preview());
    pFrame->SendMessage(WM_CLOSE);
    ASSERT_TRUE(::IsWindow(pFrame->m_hWnd));
    EXPECT_EQ(pView, pFrame->GetDlgItem(AFX_IDW_PANE_FIRST));
    EXPECT_EQ(hMenu, ::GetMenu(pFrame->m_hWnd));
    EXPECT_EQ(nullptr, pFrame->m_lpfnCloseProc);
}

TEST_F(PreviewFixture, KeysTurnPagesScrollAndClose)
{
    Command(ID_FILE_PRINT_PREVIEW);
    CPreviewView* pPreview = Preview();
    ASSERT_NE(nullptr, pPreview);
    pPreview->SendMessage(WM_KEYDOWN, VK_NEXT);
    pPreview->SendMessage(WM_KEYDOWN, VK_NEXT);
    EXPECT_EQ(3u, pPreview->GetCurrentPage());
    pPreview->SendMessage(WM_KEYDOWN, VK_NEXT);
    EXPECT_EQ(3u, pPreview->GetCurrentPage());
    pPreview->SendMessage(WM_KEYDOWN, VK_PRIOR);
    EXPECT_EQ(2u, pPreview->GetCurrentPage());
    EXPECT_STREQ(_T("第 2 页"), StatusText());
    // Zoomed in, the same keys scroll (16 pixels a line) and leave the page alone.
    Command(AFX_ID_PREVIEW_ZOOMIN);
    Command(AFX_ID_PREVIEW_ZOOMIN);
    pPreview->SendMessage(WM_KEYDOWN, VK_DOWN);
    pPreview->SendMessage(WM_KEYDOWN, VK_RIGHT);
    EXPECT_EQ(CPoint(16, 16), pPreview->GetScrollPosition());
    pPreview->SendMessage(WM_KEYDOWN, VK_NEXT);
    EXPECT_EQ(2u, pPreview->GetCurrentPage());
    EXPECT_GT(pPreview->GetScrollPosition().y, 16);
    // Esc ends the preview once the key's handling is over.
    pPreview->SendMessage(WM_KEYDOWN, VK_ESCAPE);
    EXPECT_EQ(pPreview, Preview());
    MSG msg;
    while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
        ::DispatchMessage(&msg);
    EXPECT_EQ(pView, pFrame->GetDlgItem(AFX_IDW_PANE_FIRST));
    EXPECT_EQ(hMenu, ::GetMenu(pFrame->m_hWnd));
}

TEST_F(PreviewFixture, ClickZoomsInWhereItPoints)
{
    CPagesView::s_nPreviewPages = 2;
    Command(ID_FILE_PRINT_PREVIEW);
    CPreviewView* pPreview = Preview();
    ASSERT_NE(nullptr, pPreview);
    // A click on the second page zooms in on it; a click at actual size zooms out.
    const CRect page2 = pPreview->GetPageRect(1);
    ASSERT_FALSE(page2.IsRectEmpty());
    pPreview->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(page2.CenterPoint().x, page2.CenterPoint().y));
    EXPECT_EQ((UINT)CPreviewView::ZOOM_MIDDLE, pPreview->GetZoomState());
    EXPECT_EQ(2u, pPreview->GetCurrentPage());
    EXPECT_STREQ(_T("第 2 页"), StatusText());
    // The page's middle is brought to the window's middle (as far as the scroll allows).
    CRect client;
    pPreview->GetClientRect(&client);
    const CRect page = pPreview->GetPageRect(0);
    const CPoint middle = page.CenterPoint() - pPreview->GetScrollPosition();
    EXPECT_NEAR(client.Width() / 2, middle.x, 2);
    EXPECT_NEAR(client.Height() / 2, middle.y, 2);
    pPreview->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    EXPECT_EQ((UINT)CPreviewView::ZOOM_IN, pPreview->GetZoomState());
    pPreview->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    EXPECT_EQ((UINT)CPreviewView::ZOOM_OUT, pPreview->GetZoomState());
    EXPECT_EQ(2u, pPreview->GetPagesDisplayed());
    Command(AFX_ID_PREVIEW_CLOSE);
}

TEST_F(PreviewFixture, AFrameDestroyedDuringThePreviewTakesItAlong)
{
    Command(ID_FILE_PRINT_PREVIEW);
    ASSERT_NE(nullptr, Preview());
    const HWND hFrame = pFrame->m_hWnd;
    // The preview view, its bar and the hidden view all go, each once.
    pFrame->DestroyWindow();
    EXPECT_FALSE(::IsWindow(hFrame));
    EXPECT_EQ(nullptr, toolBar.m_hWnd);
    EXPECT_EQ(nullptr, statusBar.m_hWnd);
}

TEST_F(PreviewFixture, NoPrinterIsSaidAndThereIsNoPreview)
{
    AfxSetPrinterStandIn(NULL);
    ASSERT_FALSE(AfxHasDefaultPrinter()) << "this machine is expected to have no printer";
    Command(ID_FILE_PRINT_PREVIEW);
    EXPECT_EQ(std::vector<CString>{kNoPrinter}, g_prompts);
    EXPECT_EQ(pView, pFrame->GetDlgItem(AFX_IDW_PANE_FIRST));
    EXPECT_EQ(nullptr, pFrame->GetDlgItem(AFX_IDW_PANE_SAVE));
    EXPECT_EQ(nullptr, pFrame->GetDlgItem(AFX_IDW_PREVIEW_BAR));
    EXPECT_EQ(hMenu, ::GetMenu(pFrame->m_hWnd));
    EXPECT_EQ(hAccel, pFrame->m_hAccelTable);
    EXPECT_TRUE(Shown(toolBar));
    EXPECT_TRUE(Shown(*pView));
    EXPECT_EQ(0, pView->begun);

    // Asked directly, with a state of the caller's: FALSE, the state still the caller's.
    CPrintPreviewState state;
    EXPECT_FALSE(pView->DoPrintPreview(AFX_IDD_PREVIEW_TOOLBAR, pView, RUNTIME_CLASS(CPreviewView), &state));
    EXPECT_EQ(2u, g_prompts.size());
    EXPECT_EQ(nullptr, pFrame->m_lpfnCloseProc);
}

TEST_F(PreviewFixture, AViewThatRefusesTheJobLeavesTheFrameAsItWas)
{
    CPagesView::s_bRefuse = TRUE;
    CPrintPreviewState state;
    EXPECT_FALSE(pView->DoPrintPreview(AFX_IDD_PREVIEW_TOOLBAR, pView, RUNTIME_CLASS(CPreviewView), &state));
    EXPECT_TRUE(g_prompts.empty());
    EXPECT_EQ(pView, pFrame->GetDlgItem(AFX_IDW_PANE_FIRST));
    EXPECT_TRUE(Shown(*pView));
    EXPECT_EQ(pView, pFrame->GetActiveView());
    EXPECT_EQ(nullptr, pFrame->GetDlgItem(AFX_IDW_PANE_SAVE));
    EXPECT_EQ(nullptr, pFrame->GetDlgItem(AFX_IDW_PREVIEW_BAR));
    EXPECT_EQ(hMenu, ::GetMenu(pFrame->m_hWnd));
    EXPECT_EQ(hAccel, pFrame->m_hAccelTable);
    EXPECT_TRUE(Shown(toolBar));
    EXPECT_EQ(nullptr, pFrame->m_lpfnCloseProc);
    EXPECT_EQ(CRect(0, 24, 640, 460), ClientRectOf(pView));
}

TEST_F(PreviewFixture, PageAndZoomCommandsAndThePageText)
{
    CRecordingPreview::s_shown.clear();
    CPrintPreviewState* pState = new CPrintPreviewState;
    ASSERT_TRUE(pView->DoPrintPreview(AFX_IDD_PREVIEW_TOOLBAR, pView, RUNTIME_CLASS(CRecordingPreview), pState));
    CPreviewView* pPreview = Preview();
    ASSERT_NE(nullptr, pPreview);
    EXPECT_EQ(pState, pPreview->m_pPreviewState);
    CPreviewBar* pBar = pPreview->GetPreviewBar();
    ASSERT_NE(nullptr, pBar);
    auto enabled = [&](UINT nID) {
        pBar->OnUpdateCmdUI(pFrame, TRUE);
        return pBar->GetDlgItem(nID)->IsWindowEnabled() != FALSE;
    };
    auto buttonText = [&](UINT nID) {
        pBar->OnUpdateCmdUI(pFrame, TRUE);
        CString text;
        pBar->GetDlgItem(nID)->GetWindowText(text);
        return text;
    };

    struct
    {
        UINT nCommand;
        UINT nPage, nShown, nZoom;
        const TCHAR* text;
        bool prev, next, zoomIn, zoomOut;
        const TCHAR* numPageText;
    } steps[] = {
        {0, 1, 1, 0, _T("第 1 页"), false, true, true, false, _T("双页(&T)")},
        {AFX_ID_PREVIEW_PREV, 1, 1, 0, _T("第 1 页"), false, true, true, false, _T("双页(&T)")},
        {AFX_ID_PREVIEW_NUMPAGE, 1, 2, 0, _T("第 1-2 页"), false, true, true, false, _T("单页(&O)")},
        {AFX_ID_PREVIEW_NEXT, 2, 2, 0, _T("第 2-3 页"), true, false, true, false, _T("单页(&O)")},
        {AFX_ID_PREVIEW_NEXT, 2, 2, 0, _T("第 2-3 页"), true, false, true, false, _T("单页(&O)")},
        {AFX_ID_PREVIEW_NUMPAGE, 2, 1, 0, _T("第 2 页"), true, true, true, false, _T("双页(&T)")},
        {AFX_ID_PREVIEW_NEXT, 3, 1, 0, _T("第 3 页"), true, false, true, false, _T("双页(&T)")},
        {AFX_ID_PREVIEW_NUMPAGE, 3, 1, 0, _T("第 3 页"), true, false, true, false, _T("单页(&O)")},
        {AFX_ID_PREVIEW_PREV, 2, 2, 0, _T("第 2-3 页"), true, false, true, false, _T("单页(&O)")},
        {AFX_ID_PREVIEW_ZOOMIN, 2, 1, 1, _T("第 2 页"), true, true, true, true, _T("双页(&T)")},
        {AFX_ID_PREVIEW_ZOOMIN, 2, 1, 2, _T("第 2 页"), true, true, false, true, _T("双页(&T)")},
        {AFX_ID_PREVIEW_ZOOMIN, 2, 1, 2, _T("第 2 页"), true, true, false, true, _T("双页(&T)")},
        {AFX_ID_PREVIEW_ZOOMOUT, 2, 1, 1, _T("第 2 页"), true, true, true, true, _T("双页(&T)")},
        {AFX_ID_PREVIEW_ZOOMOUT, 2, 2, 0, _T("第 2-3 页"), true, false, true, false, _T("单页(&O)")},
        {AFX_ID_PREVIEW_ZOOMOUT, 2, 2, 0, _T("第 2-3 页"), true, false, true, false, _T("单页(&O)")},
    };
    for (const auto& s : steps)
    {
        if (s.nCommand != 0)
            Command(s.nCommand);
        const CString where = CString(_T("after ")) + s.text;
        EXPECT_EQ(s.nPage, pPreview->GetCurrentPage()) << s.nCommand;
        EXPECT_EQ(s.nShown, pPreview->GetPagesDisplayed()) << s.nCommand;
        EXPECT_EQ(s.nZoom, pPreview->GetZoomState()) << s.nCommand;
        EXPECT_STREQ(s.text, StatusText()) << s.nCommand;
        EXPECT_EQ(s.prev, enabled(AFX_ID_PREVIEW_PREV)) << s.nCommand;
        EXPECT_EQ(s.next, enabled(AFX_ID_PREVIEW_NEXT)) << s.nCommand;
        EXPECT_EQ(s.zoomIn, enabled(AFX_ID_PREVIEW_ZOOMIN)) << s.nCommand;
        EXPECT_EQ(s.zoomOut, enabled(AFX_ID_PREVIEW_ZOOMOUT)) << s.nCommand;
        EXPECT_STREQ(s.numPageText, buttonText(AFX_ID_PREVIEW_NUMPAGE)) << s.nCommand;
    }
    // The last choice of pages is the application's for the next preview.
    EXPECT_EQ(2u, app.m_nNumPreviewPages);
    // The overridable was told every page change.
    ASSERT_FALSE(CRecordingPreview::s_shown.empty());
    EXPECT_EQ(CSize(1, 1), CRecordingPreview::s_shown.front());
    EXPECT_EQ(CSize(2, 2), CRecordingPreview::s_shown.back());

    // The bar's height can be set; the preview takes what is left.
    pBar->m_sizeDefault.cy = 40;
    pFrame->RecalcLayout();
    CRect client;
    pFrame->GetClientRect(&client);
    EXPECT_EQ(CRect(0, 0, 640, 40), ClientRectOf(pBar));
    EXPECT_EQ(CRect(0, 40, 640, client.bottom - 20), ClientRectOf(pPreview));

    // The bar's Close button ends the preview (once the click's handling is over).
    pBar->SendMessage(WM_COMMAND, MAKEWPARAM(AFX_ID_PREVIEW_CLOSE, BN_CLICKED),
                      (LPARAM)pBar->GetDlgItem(AFX_ID_PREVIEW_CLOSE)->m_hWnd);
    EXPECT_EQ(pPreview, Preview());
    MSG msg;
    while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
        ::DispatchMessage(&msg);
    EXPECT_EQ(pView, pFrame->GetDlgItem(AFX_IDW_PANE_FIRST));
    EXPECT_EQ(nullptr, pFrame->GetDlgItem(AFX_IDW_PREVIEW_BAR));
}

namespace
{
struct Canvas
{
    CDC dc;
    CBitmap bitmap;
    CBitmap* pOld = NULL;
    Canvas(int cx, int cy)
    {
        CWindowDC screen(NULL);
        dc.CreateCompatibleDC(&screen);
        bitmap.CreateCompatibleBitmap(&screen, cx, cy);
        pOld = dc.SelectObject(&bitmap);
    }
    ~Canvas() { dc.SelectObject(pOld); }
    // Device pixels, whatever mapping the drawing left behind.
    COLORREF At(int x, int y)
    {
        dc.SetMapMode(MM_TEXT);
        dc.SetViewportOrg(0, 0);
        dc.SetWindowOrg(0, 0);
        return dc.GetPixel(x, y) & 0xFFFFFF;
    }
};
}

TEST_F(PreviewFixture, PagesPlacedAndPrinterPointsMappedByZoom)
{
    // The stand-in's page: the screen's 1280 x 1024 at 96 pixels per inch.
    HDC hPrinter = MakeStandInDC(NULL);
    ASSERT_EQ(1280, ::GetDeviceCaps(hPrinter, HORZRES));
    ASSERT_EQ(1024, ::GetDeviceCaps(hPrinter, VERTRES));
    ASSERT_EQ(96, ::GetDeviceCaps(hPrinter, LOGPIXELSX));
    ::DeleteDC(hPrinter);
    const int cxBar = ::GetSystemMetrics(SM_CXVSCROLL);

    CPagesView::s_nPreviewPages = 2;
    Command(ID_FILE_PRINT_PREVIEW);
    CPreviewView* pPreview = Preview();
    ASSERT_NE(nullptr, pPreview);
    // Without the menu, the frame is made 640 x 480 inside again.
    CRect rect(0, 0, 640, 480);
    ::AdjustWindowRectEx(&rect, pFrame->GetStyle(), FALSE, pFrame->GetExStyle());
    pFrame->SetWindowPos(NULL, 0, 0, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOMOVE);
    CRect client;
    pPreview->GetClientRect(&client);
    ASSERT_EQ(CSize(640, 430), client.Size());
    const COLORREF background = ::GetSysColor(COLOR_APPWORKSPACE) & 0xFFFFFF;

    // Room 640 x 430 less 8 round and between. Two pages: 308 wide each, 308/1280 of the
    // printer; one page: 414 high, 414/1024; in: 1:1; middle: half way from 414/1024 to 1.
    struct
    {
        UINT nCommand;
        CRect page1, page2;
        CSize scale;
    } cases[] = {
        {0, {8, 92, 316, 338}, {324, 92, 632, 338}, {308, 1280}},
        {AFX_ID_PREVIEW_NUMPAGE, {61, 8, 579, 422}, {0, 0, 0, 0}, {414, 1024}},
        {AFX_ID_PREVIEW_ZOOMIN, {8, 8, 8 + 899, 8 + 719}, {0, 0, 0, 0}, {414 * 96 + 96 * 1024, 2 * 1024 * 96}},
        {AFX_ID_PREVIEW_ZOOMIN, {8, 8, 1288, 1032}, {0, 0, 0, 0}, {96, 96}},
    };
    for (const auto& c : cases)
    {
        if (c.nCommand != 0)
            Command(c.nCommand);
        EXPECT_EQ(c.page1, pPreview->GetPageRect(0)) << c.nCommand;
        EXPECT_EQ(c.page2, pPreview->GetPageRect(1)) << c.nCommand;
        const CSize scale = pPreview->GetPageScale(0);
        EXPECT_EQ(c.scale.cx * scale.cy, scale.cx * c.scale.cy) << c.nCommand; // the same ratio

        // The black quarter of each page shows where the mapping puts printer (0, 0) -
        // (640, 512); the rest of the page is white, around it the background.
        Canvas canvas(640, 430);
        pPreview->OnPrepareDC(&canvas.dc);
        pPreview->OnDraw(&canvas.dc);
        for (int i = 0; i < 2; i++)
        {
            const CRect page = i == 0 ? c.page1 : c.page2;
            if (page.IsRectEmpty())
                continue;
            const CPoint quarter(page.left + ::MulDiv(640, c.scale.cx, c.scale.cy),
                                 page.top + ::MulDiv(512, c.scale.cx, c.scale.cy));
            EXPECT_EQ(0u, canvas.At(page.left + 1, page.top + 1)) << c.nCommand;
            if (quarter.x + 2 < 640 - cxBar && quarter.y + 2 < 430)
            {
                EXPECT_EQ(0u, canvas.At(quarter.x - 2, quarter.y - 2)) << c.nCommand;
                EXPECT_EQ(0xFFFFFFu, canvas.At(quarter.x + 2, quarter.y + 2)) << c.nCommand;
            }
        }
        if (c.page1.left > 2)
        {
            EXPECT_EQ(background, canvas.At(c.page1.left - 5, client.Height() / 2)) << c.nCommand;
        }
    }

    // Zoomed in, the page is scrolled: a scroll of (100, 50) moves the page by as much.
    pPreview->ScrollToPosition(CPoint(100, 150));
    EXPECT_EQ(CPoint(100, 150), pPreview->GetScrollPosition());
    Canvas canvas(640, 430);
    pPreview->OnPrepareDC(&canvas.dc);
    pPreview->OnDraw(&canvas.dc);
    EXPECT_EQ(0u, canvas.At(8 + 640 - 100 - 2, 8 + 512 - 150 - 2));
    EXPECT_EQ(0xFFFFFFu, canvas.At(8 + 640 - 100 + 2, 8 + 512 - 150 + 2));
    // Every page drawn went through OnPrint with the page's number.
    EXPECT_NE(pView->printed.end(), std::find(pView->printed.begin(), pView->printed.end(), 2u));
    Command(AFX_ID_PREVIEW_CLOSE);
}
