// The class library as an application uses it: an MDI editor whose notes show in two
// panes (a text pane that copies and prints, an outline pane that does neither), with
// menus, a toolbar and a status bar as control bars, printing and the print preview.
// Driven through the messages a user's actions send and the message loop's idle pass.
#include <afxdoc.h>
#include <afxext.h>
#include <afxprint.h>

#include <gtest/gtest.h>

#include <vector>

#include "mdiappres.h"

namespace
{
// ---- The program ----
class CNoteDoc : public CDocument
{
    DECLARE_DYNCREATE(CNoteDoc)
public:
    CStringArray lines;
    void DeleteContents() override { lines.RemoveAll(); }
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
        {
            ar << (DWORD)lines.GetSize();
            for (INT_PTR i = 0; i < lines.GetSize(); i++)
                ar << lines[i];
            return;
        }
        DWORD count = 0;
        ar >> count;
        for (DWORD i = 0; i < count; i++)
        {
            CString line;
            ar >> line;
            lines.Add(line);
        }
    }
};
IMPLEMENT_DYNCREATE(CNoteDoc, CDocument)

// Copies, prints and previews: two pages, page n with a black square at x = 10 + 40(n-1).
class CTextPane : public CView
{
    DECLARE_DYNCREATE(CTextPane)
public:
    static int s_nCopies;
    void OnDraw(CDC*) override {}
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override
    {
        pInfo->SetMaxPage(2);
        return DoPreparePrinting(pInfo);
    }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
    {
        const int left = 10 + 40 * (int)(pInfo->m_nCurPage - 1);
        pDC->FillSolidRect(left, 10, 20, 20, RGB(0, 0, 0));
    }

protected:
    afx_msg void OnEditCopy() { s_nCopies++; }
    DECLARE_MESSAGE_MAP()
};
int CTextPane::s_nCopies = 0;
IMPLEMENT_DYNCREATE(CTextPane, CView)
BEGIN_MESSAGE_MAP(CTextPane, CView)
    ON_COMMAND(ID_EDIT_COPY, &CTextPane::OnEditCopy)
    ON_COMMAND(ID_FILE_PRINT, &CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, &CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CView::OnFilePrintPreview)
END_MESSAGE_MAP()

// The same note as an outline: no commands of its own.
class COutlinePane : public CView
{
    DECLARE_DYNCREATE(COutlinePane)
public:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(COutlinePane, CView)

// A note's window: the text pane on the left, the outline on the right.
class CNoteFrame : public CMDIChildWnd
{
    DECLARE_DYNCREATE(CNoteFrame)
public:
    CSplitterWnd m_wndSplitter;
    BOOL OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) override
    {
        return m_wndSplitter.CreateStatic(this, 1, 2) &&
               m_wndSplitter.CreateView(0, 0, RUNTIME_CLASS(CTextPane), CSize(200, 100), pContext) &&
               m_wndSplitter.CreateView(0, 1, RUNTIME_CLASS(COutlinePane), CSize(100, 100), pContext);
    }
};
IMPLEMENT_DYNCREATE(CNoteFrame, CMDIChildWnd)

// Sets a button of a system toolbar control from the command's state.
class CButtonCmdUI : public CCmdUI
{
public:
    explicit CButtonCmdUI(HWND hButtons) : m_hButtons(hButtons) {}
    void Enable(BOOL bOn) override
    {
        ::SendMessage(m_hButtons, TB_ENABLEBUTTON, m_nID, MAKELONG(bOn ? TRUE : FALSE, 0));
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int nCheck) override { ::SendMessage(m_hButtons, TB_CHECKBUTTON, m_nID, MAKELONG(nCheck != 0, 0)); }
    void SetText(LPCTSTR) override {}

private:
    HWND m_hButtons;
};

// The toolbar: the system's toolbar control inside a bar of the layer's own class.
class CToolStrip : public CControlBar
{
public:
    static constexpr int kHeight = 26;
    HWND m_hButtons = NULL;
    std::vector<UINT> m_ids;

    BOOL Create(CFrameWnd* pFrame, const std::vector<UINT>& ids)
    {
        if (!CWnd::Create(NULL, NULL, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(0, 0, 0, 0), pFrame, AFX_IDW_TOOLBAR))
            return FALSE;
        m_hButtons = ::CreateWindowEx(0, TOOLBARCLASSNAME, NULL,
                                      WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_LIST | CCS_NORESIZE |
                                          CCS_NOPARENTALIGN | CCS_NODIVIDER,
                                      0, 0, 400, kHeight, m_hWnd, (HMENU)1, AfxGetInstanceHandle(), NULL);
        if (m_hButtons == NULL)
            return FALSE;
        ::SendMessage(m_hButtons, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
        m_ids = ids;
        for (UINT nID : ids)
        {
            CString text;
            text.Format(_T("#%u"), nID);
            TBBUTTON button = {};
            button.iBitmap = I_IMAGENONE;
            button.idCommand = (int)nID;
            button.fsState = TBSTATE_ENABLED;
            button.fsStyle = BTNS_BUTTON | BTNS_AUTOSIZE | BTNS_SHOWTEXT;
            button.iString = (INT_PTR)(LPCTSTR)text;
            ::SendMessage(m_hButtons, TB_ADDBUTTONS, 1, (LPARAM)&button);
        }
        return TRUE;
    }
    CSize CalcFixedLayout(BOOL, BOOL) override { return CSize(32767, kHeight); }
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override
    {
        CButtonCmdUI state(m_hButtons);
        state.m_pOther = this;
        for (UINT nID : m_ids)
        {
            state.m_nID = nID;
            state.DoUpdate(pTarget, bDisableIfNoHndler);
        }
    }
    bool IsEnabled(UINT nID) const { return ::SendMessage(m_hButtons, TB_ISBUTTONENABLED, nID, 0) != 0; }
    // A click on the button as the mouse makes it.
    void Click(UINT nID)
    {
        const LRESULT nIndex = ::SendMessage(m_hButtons, TB_COMMANDTOINDEX, nID, 0);
        RECT rect = {};
        ::SendMessage(m_hButtons, TB_GETITEMRECT, (WPARAM)nIndex, (LPARAM)&rect);
        const LPARAM point = MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        ::SendMessage(m_hButtons, WM_LBUTTONDOWN, MK_LBUTTON, point);
        ::SendMessage(m_hButtons, WM_LBUTTONUP, 0, point);
    }
};

// The status bar: the system's status control made as the bar itself, with its size
// grip; its edge is the bar style set before it is made.
class CStatusLine : public CControlBar
{
public:
    BOOL Create(CFrameWnd* pFrame)
    {
        SetBarStyle(CBRS_BOTTOM);
        return CWnd::Create(STATUSCLASSNAME, NULL,
                            WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP | CCS_NOPARENTALIGN | CCS_NORESIZE,
                            CRect(0, 0, 0, 0), pFrame, AFX_IDW_STATUS_BAR);
    }
    CSize CalcFixedLayout(BOOL, BOOL) override { return CSize(32767, 22); }
    CString Text() const
    {
        CString text;
        GetWindowText(text);
        return text;
    }
};

class CEditorFrame : public CMDIFrameWnd
{
public:
    CToolStrip m_wndToolBar;
    CStatusLine m_wndStatusBar;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct)
    {
        if (CMDIFrameWnd::OnCreate(lpCreateStruct) == -1)
            return -1;
        if (!m_wndToolBar.Create(this, {ID_FILE_NEW, ID_EDIT_COPY, ID_FILE_SAVE}) || !m_wndStatusBar.Create(this))
            return -1;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CEditorFrame, CMDIFrameWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

class CEditorApp : public CWinApp
{
public:
    CEditorApp() : CWinApp(_T("VornaMdiEditorTest")) {}

protected:
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CEditorApp, CWinApp)
    ON_COMMAND(ID_FILE_NEW, &CWinApp::OnFileNew)
END_MESSAGE_MAP()

// ---- The user's side ----
std::vector<CString> g_prompts;
int AFXAPI RecordPrompt(HWND, LPCTSTR lpszText, LPCTSTR, UINT)
{
    g_prompts.push_back(lpszText);
    return IDCANCEL;
}

int g_fileDialogs = 0;
int g_printDialogs = 0;
INT_PTR AFXAPI AnswerDialog(CCommonDialog* pDialog)
{
    if (DYNAMIC_DOWNCAST(CPrintDialog, pDialog) != NULL)
    {
        g_printDialogs++;
        return IDOK; // the printer as offered
    }
    g_fileDialogs++;
    return IDCANCEL;
}

// The stand-in printer: an enhanced metafile per page on the screen's metrics; the
// closed pages are kept in the order they come.
std::vector<HENHMETAFILE> g_pages;
std::vector<UINT> g_pageNumbers;
HDC AFXAPI MakePage(void*)
{
    HDC hScreen = ::GetDC(NULL);
    const RECT frame = {0, 0, ::GetDeviceCaps(hScreen, HORZSIZE) * 100, ::GetDeviceCaps(hScreen, VERTSIZE) * 100};
    ::ReleaseDC(NULL, hScreen);
    return ::CreateEnhMetaFile(NULL, NULL, &frame, NULL);
}
void AFXAPI KeepPage(void*, HDC hPage, UINT nPage)
{
    g_pages.push_back(::CloseEnhMetaFile(hPage));
    g_pageNumbers.push_back(nPage);
}
const AFX_PRINTER_STANDIN kPaper = {_T("Paper"), _T("emf"), _T("NUL:"), &MakePage, NULL, &KeepPage};

// A picture played onto white at the screen's size: black at the point or not.
bool BlackAt(HENHMETAFILE hPage, int x, int y)
{
    HDC hScreen = ::GetDC(NULL);
    const RECT rect = {0, 0, ::GetDeviceCaps(hScreen, HORZRES), ::GetDeviceCaps(hScreen, VERTRES)};
    HDC hMem = ::CreateCompatibleDC(hScreen);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, rect.right, rect.bottom);
    ::ReleaseDC(NULL, hScreen);
    HGDIOBJ hOld = ::SelectObject(hMem, hBitmap);
    ::FillRect(hMem, &rect, (HBRUSH)::GetStockObject(WHITE_BRUSH));
    ::PlayEnhMetaFile(hMem, hPage, &rect);
    const bool bBlack = ::GetPixel(hMem, x, y) == RGB(0, 0, 0);
    ::SelectObject(hMem, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hMem);
    return bBlack;
}

const CString kIdle = _T("就绪");

struct EditorFixture : public ::testing::Test
{
    CEditorApp app;
    CEditorFrame* pMain = NULL;
    AFX_MESSAGEBOX_HOOK oldBox = NULL;
    AFX_COMMONDIALOG_HOOK oldDialog = NULL;

    void SetUp() override
    {
        g_prompts.clear();
        g_fileDialogs = g_printDialogs = 0;
        g_pages.clear();
        g_pageNumbers.clear();
        CTextPane::s_nCopies = 0;
        oldBox = AfxSetMessageBoxHook(&RecordPrompt);
        oldDialog = AfxSetCommonDialogHook(&AnswerDialog);
        AfxSetPrinterStandIn(&kPaper);
        app.m_nNumPreviewPages = 2;
        app.AddDocTemplate(new CMultiDocTemplate(IDR_NOTETYPE, RUNTIME_CLASS(CNoteDoc), RUNTIME_CLASS(CNoteFrame),
                                                 RUNTIME_CLASS(CTextPane)));
        pMain = new CEditorFrame;
        ASSERT_TRUE(pMain->LoadFrame(IDR_EDITORMAIN, WS_OVERLAPPEDWINDOW));
        app.m_pMainWnd = pMain;
        pMain->SetWindowPos(NULL, 0, 0, 800, 600, SWP_NOZORDER | SWP_NOACTIVATE);
        pMain->ShowWindow(SW_SHOW); // the idle pass serves visible windows
        // File New from the menu.
        pMain->SendMessage(WM_COMMAND, ID_FILE_NEW);
        ASSERT_NE(nullptr, Child());
        Idle();
    }
    void TearDown() override
    {
        if (pMain != NULL && ::IsWindow(pMain->m_hWnd))
        {
            app.CloseAllDocuments(TRUE);
            pMain->DestroyWindow();
        }
        app.m_pMainWnd = NULL;
        AfxSetMessageBoxHook(oldBox);
        AfxSetCommonDialogHook(oldDialog);
        AfxSetPrinterStandIn(NULL);
        for (HENHMETAFILE hPage : g_pages)
            ::DeleteEnhMetaFile(hPage);
        g_pages.clear();
    }

    // The message loop's idle pass (what it does when the queue runs empty).
    void Idle()
    {
        MSG msg;
        while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
        app.OnIdle(0);
    }
    CNoteFrame* Child() const { return DYNAMIC_DOWNCAST(CNoteFrame, pMain->MDIGetActive()); }
    CView* Pane(int col) const { return DYNAMIC_DOWNCAST(CView, Child()->m_wndSplitter.GetPane(0, col)); }
    // A click into a pane makes it the active view.
    void ClickInto(CView* pView)
    {
        pView->SendMessage(WM_MOUSEACTIVATE, (WPARAM)pMain->m_hWnd, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
        pView->SetFocus();
    }
    // A popup of the menu bar as it opens: its items get their state, then it is read.
    bool MenuItemEnabled(int nPopup, UINT nID)
    {
        HMENU hPopup = ::GetSubMenu(::GetMenu(pMain->m_hWnd), nPopup);
        if (hPopup == NULL)
            return false;
        pMain->SendMessage(WM_INITMENUPOPUP, (WPARAM)hPopup, MAKELPARAM(nPopup, FALSE));
        return (::GetMenuState(hPopup, nID, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED)) == 0;
    }
    CString Status() const { return pMain->m_wndStatusBar.Text(); }
    CPreviewView* Preview() const
    {
        return Child() != NULL ? DYNAMIC_DOWNCAST(CPreviewView, Child()->GetActiveView()) : NULL;
    }
};

const int kFile = 0, kEdit = 1, kWindow = 2;
}

TEST_F(EditorFixture, CopyFollowsTheFocusOnTheMenuAndTheToolbar)
{
    ASSERT_EQ(Pane(0), Child()->GetActiveView());
    for (int round = 0; round < 2; round++)
    {
        ClickInto(Pane(1)); // the outline: no Copy
        Idle();
        EXPECT_FALSE(MenuItemEnabled(kEdit, ID_EDIT_COPY)) << round;
        EXPECT_FALSE(pMain->m_wndToolBar.IsEnabled(ID_EDIT_COPY)) << round;

        ClickInto(Pane(0)); // the text: Copy again
        Idle();
        EXPECT_TRUE(MenuItemEnabled(kEdit, ID_EDIT_COPY)) << round;
        EXPECT_TRUE(pMain->m_wndToolBar.IsEnabled(ID_EDIT_COPY)) << round;
    }
    // Commands handled further along the route stay available all along.
    EXPECT_TRUE(pMain->m_wndToolBar.IsEnabled(ID_FILE_NEW));
    EXPECT_TRUE(pMain->m_wndToolBar.IsEnabled(ID_FILE_SAVE));
    EXPECT_TRUE(MenuItemEnabled(kFile, ID_FILE_SAVE));
}

TEST_F(EditorFixture, AToolbarClickReachesTheViewThroughTheFrame)
{
    pMain->m_wndToolBar.Click(ID_EDIT_COPY);
    EXPECT_EQ(1, CTextPane::s_nCopies);
    // Through the application too: File New makes a second note.
    pMain->m_wndToolBar.Click(ID_FILE_NEW);
    EXPECT_EQ(2, app.GetOpenDocumentCount());
}

TEST_F(EditorFixture, BarsKeepTheirControlsStylesAndTakeTheirEdges)
{
    CStatusLine& status = pMain->m_wndStatusBar;
    EXPECT_TRUE(status.GetStyle() & SBARS_SIZEGRIP);
    EXPECT_TRUE(status.GetStyle() & CCS_NOPARENTALIGN);
    EXPECT_EQ((DWORD)CBRS_BOTTOM, status.GetBarStyle());
    EXPECT_EQ((DWORD)(CBRS_TOP), pMain->m_wndToolBar.GetBarStyle());

    // The toolbar along the top, the status bar along the bottom, the client between.
    pMain->RecalcLayout();
    CRect client, tools, line, mdi;
    pMain->GetClientRect(&client);
    pMain->m_wndToolBar.GetWindowRect(&tools);
    status.GetWindowRect(&line);
    ::GetWindowRect(pMain->m_hWndMDIClient, &mdi);
    pMain->ScreenToClient(&tools);
    pMain->ScreenToClient(&line);
    pMain->ScreenToClient(&mdi);
    EXPECT_EQ(CRect(0, 0, client.right, CToolStrip::kHeight), tools);
    EXPECT_EQ(CRect(0, client.bottom - 22, client.right, client.bottom), line);
    EXPECT_EQ(CToolStrip::kHeight, mdi.top);
    EXPECT_EQ(client.bottom - 22, mdi.bottom);
    EXPECT_EQ(kIdle, Status());
}

// Bars that are system controls themselves, their edge written into the window style as
// a program writes it, and no size given: each asks for the height the control takes of
// itself, and the MDI client gets what is left.
namespace
{
class CSystemBarsFrame : public CMDIFrameWnd
{
public:
    CControlBar m_wndTools;
    CControlBar m_wndStatus;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct)
    {
        if (CMDIFrameWnd::OnCreate(lpCreateStruct) == -1)
            return -1;
        if (!m_wndTools.CreateEx(0, TOOLBARCLASSNAME, NULL, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(0, 0, 0, 0), this,
                                 AFX_IDW_TOOLBAR) ||
            !m_wndStatus.CreateEx(0, STATUSCLASSNAME, NULL, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, CRect(0, 0, 0, 0),
                                  this, AFX_IDW_STATUS_BAR))
            return -1;
        AddButton(m_wndTools.m_hWnd);
        return 0;
    }
    DECLARE_MESSAGE_MAP()

public:
    static void AddButton(HWND hToolbar)
    {
        ::SendMessage(hToolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
        TBBUTTON button = {};
        button.iBitmap = I_IMAGENONE;
        button.idCommand = ID_FILE_NEW;
        button.fsState = TBSTATE_ENABLED;
        button.fsStyle = BTNS_BUTTON;
        ::SendMessage(hToolbar, TB_ADDBUTTONS, 1, (LPARAM)&button);
    }
};
BEGIN_MESSAGE_MAP(CSystemBarsFrame, CMDIFrameWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

// The height each control takes of itself in a plain window, without the class library.
int OwnHeight(LPCTSTR lpszClass)
{
    HWND hParent = ::CreateWindowEx(0, _T("STATIC"), NULL, WS_POPUP, 0, 0, 640, 480, NULL, NULL, NULL, NULL);
    HWND hControl = ::CreateWindowEx(0, lpszClass, NULL, WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, hParent, NULL, NULL, NULL);
    if (CString(lpszClass) == TOOLBARCLASSNAME)
    {
        CSystemBarsFrame::AddButton(hControl);
        ::SendMessage(hControl, TB_AUTOSIZE, 0, 0);
    }
    RECT rect = {};
    ::GetWindowRect(hControl, &rect);
    ::DestroyWindow(hParent);
    return rect.bottom - rect.top;
}
} // namespace

TEST(SystemControlBars, EachBarTakesItsOwnHeightAndTheMdiClientTheRest)
{
    const int toolsHeight = OwnHeight(TOOLBARCLASSNAME);
    const int statusHeight = OwnHeight(STATUSCLASSNAME);
    ASSERT_GT(toolsHeight, 0);
    ASSERT_GT(statusHeight, 0);

    CWinApp app(_T("VornaSystemBarsTest"));
    CSystemBarsFrame* pFrame = new CSystemBarsFrame;
    ASSERT_TRUE(pFrame->LoadFrame(IDR_EDITORMAIN, WS_OVERLAPPEDWINDOW));
    app.m_pMainWnd = pFrame;
    pFrame->SetWindowPos(NULL, 0, 0, 800, 600, SWP_NOZORDER | SWP_NOACTIVATE);
    pFrame->ShowWindow(SW_SHOW);
    pFrame->RecalcLayout();

    CRect client, tools, status, mdi;
    pFrame->GetClientRect(&client);
    auto Place = [pFrame](HWND hWnd) {
        CRect rect;
        ::GetWindowRect(hWnd, &rect);
        pFrame->ScreenToClient(&rect);
        return rect;
    };
    tools = Place(pFrame->m_wndTools.m_hWnd);
    status = Place(pFrame->m_wndStatus.m_hWnd);
    mdi = Place(pFrame->m_hWndMDIClient);
    EXPECT_EQ(CRect(0, 0, client.right, toolsHeight), tools);
    EXPECT_EQ(CRect(0, client.bottom - statusHeight, client.right, client.bottom), status);
    EXPECT_EQ(CRect(0, toolsHeight, client.right, client.bottom - statusHeight), mdi);
    EXPECT_EQ((DWORD)CBRS_ALIGN_TOP, pFrame->m_wndTools.GetBarStyle() & CBRS_ALIGN_ANY);
    EXPECT_EQ((DWORD)CBRS_ALIGN_BOTTOM, pFrame->m_wndStatus.GetBarStyle() & CBRS_ALIGN_ANY);

    pFrame->DestroyWindow();
    app.m_pMainWnd = NULL;
}

TEST_F(EditorFixture, PrintingGivesOnePlayablePicturePerPage)
{
    // Print from the menu: the dialog answers OK with the printer offered.
    pMain->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    EXPECT_EQ(1, g_printDialogs);
    EXPECT_TRUE(g_prompts.empty());
    ASSERT_EQ(2u, g_pages.size());
    EXPECT_EQ((std::vector<UINT>{1, 2}), g_pageNumbers);
    // Page 1 has its square at x 10-30, page 2 at 50-70.
    EXPECT_TRUE(BlackAt(g_pages[0], 20, 20));
    EXPECT_FALSE(BlackAt(g_pages[0], 60, 20));
    EXPECT_TRUE(BlackAt(g_pages[1], 60, 20));
    EXPECT_FALSE(BlackAt(g_pages[1], 20, 20));

    // Printed direct, without the dialog: the same two pages.
    pMain->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
    EXPECT_EQ(1, g_printDialogs);
    ASSERT_EQ(4u, g_pages.size());
    EXPECT_TRUE(BlackAt(g_pages[2], 20, 20));
    EXPECT_TRUE(BlackAt(g_pages[3], 60, 20));

    // The preview shows the same two pages.
    pMain->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    ASSERT_NE(nullptr, Preview());
    EXPECT_EQ(2u, Preview()->GetPagesDisplayed());
    EXPECT_EQ(2u, Preview()->GetPrintInfo()->GetMaxPage());
    Child()->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
    EXPECT_EQ(nullptr, Preview());
}

TEST_F(EditorFixture, PreviewHoldsTheDocumentAndLeavesTheStatusBarIdle)
{
    CNoteDoc* pDoc = DYNAMIC_DOWNCAST(CNoteDoc, Child()->GetActiveDocument());
    ASSERT_NE(nullptr, pDoc);
    pDoc->lines.Add(_T("text"));
    pDoc->SetModifiedFlag();
    EXPECT_TRUE(MenuItemEnabled(kFile, ID_FILE_SAVE));

    pMain->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    ASSERT_NE(nullptr, Preview());
    Idle();
    EXPECT_EQ(CString(_T("第 1-2 页")), Status());
    // The main frame's menu stays; what would change the note is unavailable.
    EXPECT_FALSE(MenuItemEnabled(kFile, ID_FILE_SAVE));
    EXPECT_FALSE(MenuItemEnabled(kFile, ID_FILE_CLOSE));
    EXPECT_FALSE(MenuItemEnabled(kEdit, ID_EDIT_COPY));
    EXPECT_FALSE(MenuItemEnabled(kWindow, ID_WINDOW_NEW));
    EXPECT_TRUE(MenuItemEnabled(kFile, ID_FILE_NEW));
    // Sent anyway (an accelerator, a stale click), they do nothing.
    pMain->SendMessage(WM_COMMAND, ID_FILE_SAVE);
    pMain->SendMessage(WM_COMMAND, ID_WINDOW_NEW);
    pMain->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
    EXPECT_EQ(0, g_fileDialogs);
    EXPECT_TRUE(g_prompts.empty());
    EXPECT_EQ(1, app.GetOpenDocumentCount());
    ASSERT_NE(nullptr, Preview());

    // The preview's Close button, as clicked (its command comes after the click).
    CWnd* pBar = Child()->GetDlgItem(AFX_IDW_PREVIEW_BAR);
    ASSERT_NE(nullptr, pBar);
    HWND hClose = ::GetDlgItem(pBar->m_hWnd, AFX_ID_PREVIEW_CLOSE);
    ASSERT_NE(nullptr, hClose);
    ::SendMessage(pBar->m_hWnd, WM_COMMAND, MAKEWPARAM(AFX_ID_PREVIEW_CLOSE, BN_CLICKED), (LPARAM)hClose);
    Idle();
    EXPECT_EQ(nullptr, Preview());
    EXPECT_EQ(kIdle, Status());
    EXPECT_EQ(Pane(0), Child()->GetActiveView());
    EXPECT_TRUE(MenuItemEnabled(kFile, ID_FILE_SAVE));
    EXPECT_TRUE(MenuItemEnabled(kEdit, ID_EDIT_COPY));
    EXPECT_TRUE(MenuItemEnabled(kWindow, ID_WINDOW_NEW));
    EXPECT_TRUE(pMain->m_wndToolBar.IsEnabled(ID_EDIT_COPY));
    ASSERT_EQ(1, pDoc->lines.GetSize());
    pDoc->SetModifiedFlag(FALSE);
}
