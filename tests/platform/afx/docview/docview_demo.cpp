// An MDI program with documents of two templates, for screenshots under Xvfb:
//   afx_docview_demo text [seconds]     a text document (scroll view) active, its File menu
//                                       opened: the template's menu and the recent files
//   afx_docview_demo chart [seconds]    a chart document active: its own menu, its frame
//                                       split into a chart pane and a form view
//   afx_docview_demo preview [seconds]  the text document's two-page print preview on the
//                                       stand-in printer
//   afx_docview_demo zoom [seconds]     the same preview zoomed in twice and scrolled
// The program ends by itself after the given seconds (default 6).
#include "docviewres.h"

#include <afxadv.h>
#include <afxdoc.h>

#include <algorithm>
#include <cwchar>

namespace
{
// The status bar control as a bar along the bottom edge.
class DemoStatusBar : public CControlBar
{
public:
    BOOL CreateBar(CWnd* pParent)
    {
        // The frame's layout reads the side to dock to from this style.
        m_dwStyle = CBRS_BOTTOM;
        // The CCS styles stop the control from placing itself, which leaves its position to the
        // frame's layout; hence the empty rectangle. The id AFX_IDW_STATUS_BAR is how the frame
        // finds the bar for SetMessageText.
        return CWnd::Create(STATUSCLASSNAME, NULL, WS_VISIBLE | CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER,
                            CRect(0, 0, 0, 0), pParent, AFX_IDW_STATUS_BAR);
    }
    // The width is larger than a frame gets, so the layout cuts it down to the frame's full width.
    // The height of 22 is kept.
    CSize CalcFixedLayout(BOOL, BOOL) override { return CSize(32767, 22); }

protected:
    // Leaves out the base class's changes to the window style, so the control is created with just
    // what CreateBar passes.
    BOOL PreCreateWindow(CREATESTRUCT&) override { return TRUE; }
};

class CDemoDoc : public CDocument
{
    DECLARE_DYNCREATE(CDemoDoc)
public:
    void Serialize(CArchive&) override {}
};
IMPLEMENT_DYNCREATE(CDemoDoc, CDocument)

class CChartDemoDoc : public CDocument
{
    DECLARE_DYNCREATE(CChartDemoDoc)
public:
    void Serialize(CArchive&) override {}
};
IMPLEMENT_DYNCREATE(CChartDemoDoc, CDocument)

// A thickness log: 60 lines on the screen (scrolled), three printed pages of 20 lines.
class CLogView : public CScrollView
{
    DECLARE_DYNCREATE(CLogView)
public:
    // A scroll view needs its mapping mode and size before it first paints. 60 lines of 20 px make
    // 1200 px.
    void OnInitialUpdate() override { SetScrollSizes(MM_TEXT, CSize(600, 60 * 20)); }
    void OnDraw(CDC* pDC) override
    {
        pDC->SelectStockObject(DEFAULT_GUI_FONT);
        pDC->SetBkMode(TRANSPARENT);
        // Draws the whole log and leaves the clipping to the DC, whose origin the scroll view has
        // already shifted. The last line starts at 4 + 59 * 20 = 1184, inside the 1200 px.
        for (int i = 0; i < 60; i++)
            pDC->TextOut(10, 4 + i * 20, Line(i));
    }
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override
    {
        // The page count has to be known before DoPreparePrinting, which passes it on to the print
        // job or the preview.
        pInfo->SetMaxPage(3);
        return DoPreparePrinting(pInfo);
    }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
    {
        const CRect& page = pInfo->m_rectDraw;
        CFont title, body;
        // The size is in tenths of a point, so 360 is 36 pt. Passing pDC scales the font to the
        // resolution of the device printed on.
        title.CreatePointFont(360, _T("宋体"), pDC);
        body.CreatePointFont(200, _T("宋体"), pDC);
        CFont* pOld = pDC->SelectObject(&title);
        CString heading;
        heading.Format(_T("钢带厚度记录  第 %u 页"), pInfo->m_nCurPage);
        pDC->TextOut(page.left + 60, page.top + 40, heading);
        pDC->SelectObject(&body);
        const int first = (int)(pInfo->m_nCurPage - 1) * 20;
        for (int i = 0; i < 20; i++)
            pDC->TextOut(page.left + 60, page.top + 130 + i * 42, Line(first + i));
        // A thickness trace along the right half.
        CPen pen(PS_SOLID, 4, RGB(0, 90, 200));
        CPen* pOldPen = pDC->SelectObject(&pen);
        const int x0 = page.left + page.Width() / 2 + 40, y0 = page.top + 520, w = page.Width() / 2 - 100;
        pDC->MoveTo(x0, y0);
        // The remainder runs from 0 to 10, so the offset is 0 to 120 and the trace stays within 60
        // px of y0 on both sides. On page 1, i = 1 gives 84 and the point lies at y0 - 24.
        for (int i = 0; i <= 40; i++)
            pDC->LineTo(x0 + i * w / 40, y0 - (int)(120 * ((i * 7 + first) % 11) / 10) + 60);
        // The old pen and font go back in before pen, title and body are destroyed, since a GDI
        // object must not be deleted while it is selected into a DC.
        pDC->SelectObject(pOldPen);
        pDC->SelectObject(pOld);
    }

private:
    // Made-up readings that repeat every seven lines: index 0 gives 2.500 mm and -0.012, index 3
    // gives 2.512 and 0, index 6 gives 2.524 and +0.012.
    static CString Line(int i)
    {
        CString s;
        s.Format(_T("第 %02d 点   厚度 %.3f mm   偏差 %+.3f mm"), i + 1, 2.5 + (i % 7) * 0.004, (i % 7) * 0.004 - 0.012);
        return s;
    }

protected:
    // CView has the print and preview handlers but does not map the commands to them, so this view
    // has to do it.
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CLogView, CScrollView)
BEGIN_MESSAGE_MAP(CLogView, CScrollView)
    ON_COMMAND(ID_FILE_PRINT, &CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CView::OnFilePrintPreview)
END_MESSAGE_MAP()

// Bars of the last readings.
class CBarsView : public CView
{
    DECLARE_DYNCREATE(CBarsView)
public:
    void OnDraw(CDC* pDC) override
    {
        CRect rect;
        GetClientRect(&rect);
        pDC->FillSolidRect(&rect, RGB(255, 255, 255));
        const int n = 8;
        const int w = std::max(4, (int)(rect.Width() - 20) / n);
        for (int i = 0; i < n; i++)
        {
            // The factor runs through 3, 8, 6, 4, 9, 7, 5, 3 tenths of the height left after 30 px
            // of margin.
            const int h = (rect.Height() - 30) * (3 + (i * 5) % 7) / 10;
            pDC->FillSolidRect(10 + i * w + 3, rect.bottom - 10 - h, w - 6, h, RGB(40, 120 + i * 12, 200));
        }
    }
};
IMPLEMENT_DYNCREATE(CBarsView, CView)

class CSettingsForm : public CFormView
{
    DECLARE_DYNCREATE(CSettingsForm)
public:
    CSettingsForm() : CFormView(IDD_FORM) {}
    CString m_strName = _T("钢卷 2026-118");
    CString m_strSecond = _T("2.500 mm");
    // The form view runs this exchange on its first update, which is how the two initial texts get
    // into the controls.
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, IDC_NAME, m_strName);
        DDX_Text(pDX, IDC_SECOND, m_strSecond);
    }
};
IMPLEMENT_DYNCREATE(CSettingsForm, CFormView)

// The chart's child frame: the bars on the left, the settings form on the right.
class CChartFrame : public CMDIChildWnd
{
    DECLARE_DYNCREATE(CChartFrame)
public:
    CSplitterWnd m_wndSplitter;
    // The order matters: the panes are children of the splitter, so it must exist first, and &&
    // stops at the first failure. Both panes get the same context and so the same document.
    BOOL OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) override
    {
        return m_wndSplitter.CreateStatic(this, 1, 2) &&
               m_wndSplitter.CreateView(0, 0, RUNTIME_CLASS(CBarsView), CSize(220, 0), pContext) &&
               m_wndSplitter.CreateView(0, 1, RUNTIME_CLASS(CSettingsForm), CSize(0, 0), pContext);
    }
};
IMPLEMENT_DYNCREATE(CChartFrame, CMDIChildWnd)

HDC AFXAPI MakeStandInDC(void*) { return ::CreateCompatibleDC(NULL); }
const AFX_PRINTER_STANDIN kStandIn = {_T("演示打印机"), _T("standin"), _T("NUL:"), &MakeStandInDC, NULL};

class DemoApp : public CWinApp
{
public:
    DemoApp() : CWinApp(_T("DocViewDemo")) {}
    BOOL InitInstance() override;
    DemoStatusBar m_status;

protected:
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(DemoApp, CWinApp)
    ON_COMMAND(ID_FILE_NEW, &CWinApp::OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, &CWinApp::OnFileOpen)
END_MESSAGE_MAP()

DemoApp theApp;
// The timers below belong to no window and their callbacks get no pointer of ours, so the frame's
// handle is kept here.
HWND g_hMainFrame = NULL;

// An open menu runs a message loop of its own. It is closed first, so that the quit message gets
// through to the program's main loop.
void CALLBACK QuitTimer(HWND, UINT, UINT_PTR, DWORD)
{
    ::EndMenu();
    ::PostQuitMessage(0);
}

// Kills its timer to run just once. The menu key is posted, so the callback returns before the
// menu's loop starts.
void CALLBACK OpenFileMenuTimer(HWND, UINT, UINT_PTR nID, DWORD)
{
    ::KillTimer(NULL, nID);
    ::PostMessage(g_hMainFrame, WM_SYSCOMMAND, SC_KEYMENU, L'f');
}

bool g_bZoom = false;

void CALLBACK PreviewTimer(HWND, UINT, UINT_PTR nID, DWORD)
{
    ::KillTimer(NULL, nID);
    ::PostMessage(g_hMainFrame, WM_COMMAND, ID_FILE_PRINT_PREVIEW, 0);
    // Posted messages are handled in order, so the preview is open before the two zoom commands
    // arrive.
    if (g_bZoom)
    {
        ::PostMessage(g_hMainFrame, WM_COMMAND, AFX_ID_PREVIEW_ZOOMIN, 0);
        ::PostMessage(g_hMainFrame, WM_COMMAND, AFX_ID_PREVIEW_ZOOMIN, 0);
    }
}
}

BOOL DemoApp::InitInstance()
{
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&icc);
    int nSeconds = 6;
    CString strCmd = m_lpCmdLine != NULL ? m_lpCmdLine : _T("");
    strCmd.Trim();
    const int nSpace = strCmd.Find(_T(' '));
    const CString strMode = nSpace >= 0 ? strCmd.Left(nSpace) : strCmd;
    // "preview 10" gives the mode "preview" and 10 seconds. Text that is not a number counts as 0
    // and is raised to 1 second; with no second word the default stays.
    if (nSpace >= 0)
        nSeconds = std::max(1, _wtoi(strCmd.Mid(nSpace + 1)));
    ::SetTimer(NULL, 0, nSeconds * 1000, QuitTimer);

    AfxSetPrinterStandIn(&kStandIn);
    LoadStdProfileSettings(4);
    m_nNumPreviewPages = 2; // after the profile, which has its own say
    // The order in which the templates are added counts: further down they are fetched by
    // position, text first and chart second.
    AddDocTemplate(
        new CMultiDocTemplate(IDR_TEXTTYPE, RUNTIME_CLASS(CDemoDoc), RUNTIME_CLASS(CMDIChildWnd), RUNTIME_CLASS(CLogView)));
    AddDocTemplate(new CMultiDocTemplate(IDR_CHARTTYPE, RUNTIME_CLASS(CChartDemoDoc), RUNTIME_CLASS(CChartFrame),
                                         RUNTIME_CLASS(CBarsView)));
    CMDIFrameWnd* pFrame = new CMDIFrameWnd;
    if (!pFrame->LoadFrame(IDR_MDIMAIN, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE))
        return FALSE;
    m_pMainWnd = pFrame;
    g_hMainFrame = pFrame->m_hWnd;
    m_status.CreateBar(pFrame);
    pFrame->SetWindowPos(NULL, 30, 30, 900, 640, SWP_NOZORDER | SWP_NOACTIVATE);
    pFrame->ShowWindow(SW_SHOW);

    // Files opened earlier, as the File menu lists them.
    AddToRecentFileList(_T("D:\\数据\\2026-12-11 早班.txt"));
    AddToRecentFileList(_T("D:\\数据\\标定 X 射线.cht"));
    // The list shows the latest addition first, so this file heads it. Three entries fit within
    // the four asked for above.
    AddToRecentFileList(_T("D:\\数据\\2026-12-12 夜班.txt"));

    POSITION pos = GetFirstDocTemplatePosition();
    CDocTemplate* pText = GetNextDocTemplate(pos);
    CDocTemplate* pChart = GetNextDocTemplate(pos);
    // NULL makes a new, untitled document. The chart is opened first so that the text document
    // ends up active, which the text, preview and zoom modes rely on.
    CDocument* pChartDoc = pChart->OpenDocumentFile(NULL);
    CDocument* pTextDoc = pText->OpenDocumentFile(NULL);
    if (pChartDoc == NULL || pTextDoc == NULL)
        return FALSE;
    pFrame->MDICascade();
    if (strMode == _T("chart"))
    {
        POSITION viewPos = pChartDoc->GetFirstViewPosition();
        CView* pView = pChartDoc->GetNextView(viewPos);
        // The view sits inside the splitter; GetParentFrame climbs past that to the MDI child
        // frame, which is what can be activated.
        pFrame->MDIActivate(pView->GetParentFrame());
        pFrame->MDIMaximize(pView->GetParentFrame());
    }
    else if (strMode == _T("preview") || strMode == _T("zoom"))
    {
        // Set before the timer is started, since PreviewTimer reads it.
        g_bZoom = strMode == _T("zoom");
        pFrame->MDIMaximize(pFrame->MDIGetActive());
        ::SetTimer(NULL, 0, 800, PreviewTimer);
    }
    else
        ::SetTimer(NULL, 0, 1200, OpenFileMenuTimer);
    // Gives the status bar its real place; it was created with an empty rectangle.
    pFrame->RecalcLayout();
    pFrame->UpdateWindow();
    pFrame->SetMessageText(AFX_IDS_IDLEMESSAGE);
    return TRUE;
}
