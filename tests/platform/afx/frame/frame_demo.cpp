// Shows an SDI or an MDI frame of the class library for screenshots under Xvfb:
//   afx_frame_demo sdi [seconds]   frame with a rebar (a toolbar band), a view and a status bar
//   afx_frame_demo mdi [seconds]   MDI frame with two children, the child menu, and the Window
//                                  menu opened so that it lists both children
// The program ends by itself after the given seconds (default 6).
#include "frameres.h"

#include <afxframe.h>

#include <cwchar>

namespace
{
// The status bar control as a bar along the bottom edge.
class DemoStatusBar : public CControlBar
{
public:
    BOOL CreateBar(CWnd* pParent)
    {
        m_dwStyle = CBRS_BOTTOM;
        return CWnd::Create(STATUSCLASSNAME, NULL, WS_VISIBLE | CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER,
                            CRect(0, 0, 0, 0), pParent, AFX_IDW_STATUS_BAR);
    }
    CSize CalcFixedLayout(BOOL, BOOL) override { return CSize(32767, 22); }

protected:
    // The control's style bits share the low word with the bar styles: keep them.
    BOOL PreCreateWindow(CREATESTRUCT&) override { return TRUE; }
};

// A view that names itself.
class DemoView : public CView
{
public:
    explicit DemoView(LPCTSTR lpszText) : m_strText(lpszText) {}
    CString m_strText;

protected:
    void OnDraw(CDC* pDC) override
    {
        CRect rect;
        GetClientRect(&rect);
        pDC->FillSolidRect(rect, RGB(255, 255, 255));
        pDC->SetBkMode(TRANSPARENT);
        pDC->SelectStockObject(DEFAULT_GUI_FONT);
        rect.DeflateRect(10, 10);
        pDC->DrawText(m_strText, rect, DT_LEFT | DT_TOP | DT_WORDBREAK);
    }
};

class DemoApp : public CWinApp
{
public:
    DemoApp() : CWinApp(_T("FrameDemo")) {}
    BOOL InitInstance() override;

private:
    BOOL InitSdi();
    BOOL InitMdi();
    DemoStatusBar m_status;
    CReBar m_rebar;
    CWnd m_toolbar;
};

DemoApp theApp;
HWND g_hMenuFrame = NULL;

void CALLBACK QuitTimer(HWND, UINT, UINT_PTR, DWORD)
{
    ::EndMenu();
    ::PostQuitMessage(0);
}

// Drops the Window menu down from the menu bar (a keyboard menu request).
void CALLBACK OpenWindowMenuTimer(HWND, UINT, UINT_PTR nID, DWORD)
{
    ::KillTimer(NULL, nID);
    ::PostMessage(g_hMenuFrame, WM_SYSCOMMAND, SC_KEYMENU, L'w');
}

BOOL DemoApp::InitInstance()
{
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_BAR_CLASSES | ICC_COOL_CLASSES};
    ::InitCommonControlsEx(&icc);
    int nSeconds = 6;
    CString strCmd = m_lpCmdLine != NULL ? m_lpCmdLine : _T("");
    strCmd.Trim();
    int nSpace = strCmd.Find(_T(' '));
    CString strMode = nSpace >= 0 ? strCmd.Left(nSpace) : strCmd;
    if (nSpace >= 0)
        nSeconds = std::max(1, _wtoi(strCmd.Mid(nSpace + 1)));
    ::SetTimer(NULL, 0, nSeconds * 1000, QuitTimer);
    return strMode == _T("mdi") ? InitMdi() : InitSdi();
}

BOOL DemoApp::InitSdi()
{
    CFrameWnd* pFrame = new CFrameWnd;
    if (!pFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE))
        return FALSE;
    m_pMainWnd = pFrame;
    // A toolbar band in the rebar along the top.
    m_rebar.Create(pFrame);
    m_toolbar.CreateEx(0, TOOLBARCLASSNAME, NULL,
                       WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_LIST | CCS_NODIVIDER | CCS_NORESIZE |
                           CCS_NOPARENTALIGN,
                       CRect(0, 0, 300, 26), pFrame, AFX_IDW_TOOLBAR);
    m_toolbar.SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
    m_toolbar.SendMessage(TB_LOADIMAGES, IDB_STD_SMALL_COLOR, (LPARAM)HINST_COMMCTRL);
    TBBUTTON buttons[3] = {};
    const int images[3] = {STD_FILENEW, STD_FILEOPEN, STD_FILESAVE};
    const wchar_t* texts[3] = {L"新建", L"打开", L"保存"};
    for (int i = 0; i < 3; i++)
    {
        buttons[i].iBitmap = images[i];
        buttons[i].idCommand = ID_FILE_NEW + i;
        buttons[i].fsState = TBSTATE_ENABLED;
        buttons[i].fsStyle = BTNS_BUTTON | BTNS_AUTOSIZE | BTNS_SHOWTEXT;
        buttons[i].iString = (INT_PTR)texts[i];
    }
    m_toolbar.SendMessage(TB_ADDBUTTONS, 3, (LPARAM)buttons);
    m_toolbar.SendMessage(TB_AUTOSIZE);
    m_rebar.AddBar(&m_toolbar, _T("工具栏"));
    m_status.CreateBar(pFrame);
    DemoView* pView = new DemoView(_T("单文档框架: 钢带厚度视图\nRebar along the top, status bar at the bottom, the view gets the rest."));
    pView->Create(NULL, NULL, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 0, 0), pFrame, AFX_IDW_PANE_FIRST);
    pFrame->SetActiveView(pView, FALSE);
    pFrame->SetWindowPos(NULL, 40, 40, 640, 420, SWP_NOZORDER | SWP_NOACTIVATE);
    pFrame->RecalcLayout();
    pFrame->ShowWindow(SW_SHOW);
    pFrame->UpdateWindow();
    pFrame->SetMessageText(AFX_IDS_IDLEMESSAGE);
    return TRUE;
}

BOOL DemoApp::InitMdi()
{
    CMDIFrameWnd* pFrame = new CMDIFrameWnd;
    if (!pFrame->LoadFrame(IDR_MDIFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE))
        return FALSE;
    m_pMainWnd = pFrame;
    g_hMenuFrame = pFrame->m_hWnd;
    m_status.CreateBar(pFrame);
    pFrame->SetWindowPos(NULL, 40, 40, 700, 480, SWP_NOZORDER | SWP_NOACTIVATE);
    pFrame->ShowWindow(SW_SHOW);
    const wchar_t* views[2] = {L"通道 1: X 射线探头", L"通道 2: γ 射线探头"};
    for (int i = 0; i < 2; i++)
    {
        CMDIChildWnd* pChild = new CMDIChildWnd;
        pChild->m_nWindow = i + 1;
        if (!pChild->LoadFrame(IDR_DOCTYPE, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, pFrame))
            return FALSE;
        DemoView* pView = new DemoView(views[i]);
        pView->Create(NULL, NULL, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 0, 0), pChild, AFX_IDW_PANE_FIRST);
        pChild->InitialUpdateFrame(NULL, TRUE);
        pChild->RecalcLayout();
    }
    pFrame->MDICascade();
    pFrame->RecalcLayout();
    pFrame->UpdateWindow();
    pFrame->SetMessageText(AFX_IDS_IDLEMESSAGE);
    ::SetTimer(NULL, 0, 1500, OpenWindowMenuTimer);
    return TRUE;
}
}
