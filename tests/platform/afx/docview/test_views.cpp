// Scroll, form and control views, and static splitters.
#include <afxdoc.h>

#include <gtest/gtest.h>

#include "docviewres.h"

namespace
{
class ViewApp : public CWinApp
{
public:
    ViewApp() : CWinApp(_T("VornaViewsTest")) {}
};

const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kWhite = RGB(255, 255, 255);

// A 32-bit white canvas to draw a view into.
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
        dc.FillSolidRect(0, 0, cx, cy, kWhite);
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

// A black 10 x 10 square at logical (150, 250), or a 100 x 100 one at (500, 400) when
// the view is scaled to fit.
class CSquareView : public CScrollView
{
    DECLARE_DYNCREATE(CSquareView)
public:
    void OnDraw(CDC* pDC) override
    {
        if (GetMapMode() == MM_SCALETOFIT)
            pDC->FillSolidRect(500, 400, 100, 100, kBlack);
        else
            pDC->FillSolidRect(150, 250, 10, 10, kBlack);
    }
    using CScrollView::OnScrollBy;
};
IMPLEMENT_DYNCREATE(CSquareView, CScrollView)

struct FrameFixture : public ::testing::Test
{
    ViewApp app;
    CFrameWnd* pFrame = NULL;
    void SetUp() override
    {
        pFrame = new CFrameWnd;
        ASSERT_TRUE(pFrame->Create(NULL, _T("views"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 700, 600)));
        app.m_pMainWnd = pFrame;
    }
    void TearDown() override
    {
        if (pFrame != NULL && ::IsWindow(pFrame->m_hWnd))
            pFrame->DestroyWindow();
        app.m_pMainWnd = NULL;
    }
    // A view of the given class as a child of id 1 (outside the frame's layout) with a
    // client of exactly cx x cy (no edge).
    template <class T>
    T* MakeView(int cx, int cy)
    {
        T* pView = new T;
        if (pView == NULL || !pView->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, cx, cy), pFrame, 1, NULL))
            return NULL;
        return pView;
    }
};
}

TEST(ScrollView, SizesInDeviceUnitsByMappingMode)
{
    // The screen is 96 pixels per inch: 100 LOENGLISH units and 1440 twips are an inch.
    CWindowDC screen(NULL);
    ASSERT_EQ(96, screen.GetDeviceCaps(LOGPIXELSX));
    struct
    {
        int nMapMode;
        CSize total, page, line;
        CSize totalDev, pageDev, lineDev;
    } cases[] = {
        {MM_TEXT, {1000, 800}, {0, 0}, {0, 0}, {1000, 800}, {100, 80}, {10, 8}},
        {MM_TEXT, {1000, 800}, {300, 200}, {5, 7}, {1000, 800}, {300, 200}, {5, 7}},
        {MM_TEXT, {50, 5}, {0, 0}, {0, 0}, {50, 5}, {5, 0}, {1, 1}},
        {MM_LOENGLISH, {1000, 500}, {100, 50}, {0, 0}, {960, 480}, {96, 48}, {9, 4}},
        {MM_TWIPS, {1440, 720}, {0, 0}, {0, 0}, {96, 48}, {9, 4}, {1, 1}},
    };
    for (const auto& c : cases)
    {
        CSquareView view;
        view.SetScrollSizes(c.nMapMode, c.total, c.page, c.line);
        int nMode = 0;
        SIZE total, page, line;
        view.GetDeviceScrollSizes(nMode, total, page, line);
        EXPECT_EQ(c.nMapMode, nMode);
        // Metric modes go through the screen's size in millimetres: a pixel either way.
        const int slack = c.nMapMode == MM_TEXT ? 0 : 1;
        EXPECT_NEAR(c.totalDev.cx, total.cx, slack) << c.nMapMode;
        EXPECT_NEAR(c.totalDev.cy, total.cy, slack) << c.nMapMode;
        EXPECT_NEAR(c.pageDev.cx, page.cx, slack) << c.nMapMode;
        EXPECT_NEAR(c.pageDev.cy, page.cy, slack) << c.nMapMode;
        EXPECT_NEAR(c.lineDev.cx, line.cx, slack) << c.nMapMode;
        EXPECT_NEAR(c.lineDev.cy, line.cy, slack) << c.nMapMode;
        EXPECT_EQ(c.total, view.GetTotalSize());
    }
    // Modes without a fixed scale are refused.
    CSquareView view;
    view.SetScrollSizes(MM_ANISOTROPIC, CSize(10, 10));
    EXPECT_EQ(0, view.GetMapMode());
}

TEST_F(FrameFixture, ScrollPositionsBarsAndMessages)
{
    CSquareView* pView = MakeView<CSquareView>(200, 150);
    ASSERT_NE(nullptr, pView);
    pView->SetScrollSizes(MM_TEXT, CSize(1000, 800));
    const int cxBar = ::GetSystemMetrics(SM_CXVSCROLL), cyBar = ::GetSystemMetrics(SM_CYHSCROLL);
    // Both bars: the client is what they leave.
    EXPECT_TRUE(pView->GetStyle() & WS_HSCROLL);
    EXPECT_TRUE(pView->GetStyle() & WS_VSCROLL);
    CRect rectClient;
    pView->GetClientRect(&rectClient);
    EXPECT_EQ(CSize(200 - cxBar, 150 - cyBar), rectClient.Size());
    const CPoint ptMax(1000 - (200 - cxBar), 800 - (150 - cyBar));

    struct
    {
        CPoint go;
        CPoint expected;
    } positions[] = {
        {{150, 250}, {150, 250}},
        {{0, 0}, {0, 0}},
        {{5000, 5000}, ptMax},
        {{-20, 30}, {0, 30}},
    };
    for (const auto& p : positions)
    {
        pView->ScrollToPosition(p.go);
        EXPECT_EQ(p.expected, pView->GetScrollPosition());
        EXPECT_EQ(p.expected.x, pView->GetScrollPos(SB_HORZ));
        EXPECT_EQ(p.expected.y, pView->GetScrollPos(SB_VERT));
    }

    // Bar messages: line 8, page 80 (a tenth of a tenth, a tenth of 800).
    pView->ScrollToPosition(CPoint(0, 100));
    struct
    {
        UINT nMessage, nCode;
        CPoint expected;
    } steps[] = {
        {WM_VSCROLL, SB_LINEDOWN, {0, 108}}, {WM_VSCROLL, SB_PAGEDOWN, {0, 188}}, {WM_VSCROLL, SB_LINEUP, {0, 180}},
        {WM_VSCROLL, SB_PAGEUP, {0, 100}},   {WM_HSCROLL, SB_LINEDOWN, {10, 100}}, {WM_HSCROLL, SB_BOTTOM, {ptMax.x, 100}},
        {WM_VSCROLL, SB_BOTTOM, ptMax},      {WM_VSCROLL, SB_TOP, {ptMax.x, 0}},   {WM_HSCROLL, SB_TOP, {0, 0}},
    };
    for (const auto& s : steps)
    {
        pView->SendMessage(s.nMessage, MAKEWPARAM(s.nCode, 0), 0);
        EXPECT_EQ(s.expected, pView->GetScrollPosition()) << s.nMessage << " " << s.nCode;
    }
    // A wheel notch down: three lines.
    UINT nLines = 0;
    ::SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &nLines, 0);
    ASSERT_EQ(3u, nLines);
    pView->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)-WHEEL_DELTA), MAKELPARAM(10, 10));
    EXPECT_EQ(CPoint(0, 24), pView->GetScrollPosition());

    // Centring: the client point goes to the middle.
    pView->ScrollToPosition(CPoint(0, 0));
    pView->CenterOnPoint(CPoint(300, 300));
    EXPECT_EQ(CPoint(300 - (200 - cxBar) / 2, 300 - (150 - cyBar) / 2), pView->GetScrollPosition());

    // A window larger than the total: no bars, back at the origin; smaller again: bars.
    pView->ScrollToPosition(CPoint(100, 100));
    pView->SetWindowPos(NULL, 0, 0, 1100, 900, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_FALSE(pView->GetStyle() & (WS_HSCROLL | WS_VSCROLL));
    EXPECT_EQ(CPoint(0, 0), pView->GetScrollPosition());
    pView->SetWindowPos(NULL, 0, 0, 1100, 500, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_FALSE(pView->GetStyle() & WS_HSCROLL);
    EXPECT_TRUE(pView->GetStyle() & WS_VSCROLL);
    pView->ScrollToPosition(CPoint(50, 9999));
    EXPECT_EQ(CPoint(0, 300), pView->GetScrollPosition());
}

TEST_F(FrameFixture, LogicalScrollPositionInEnglishUnits)
{
    CSquareView* pView = MakeView<CSquareView>(200, 150);
    ASSERT_NE(nullptr, pView);
    // 10 x 10 inches; y grows upward, so a position down the page is negative.
    pView->SetScrollSizes(MM_LOENGLISH, CSize(1000, 1000));
    pView->ScrollToPosition(CPoint(100, -200));
    EXPECT_EQ(CPoint(96, 192), pView->GetDeviceScrollPosition());
    EXPECT_EQ(CPoint(100, -200), pView->GetScrollPosition());
}

TEST_F(FrameFixture, ScrollViewDrawsOffScreenWhereTheScrollPutsIt)
{
    CSquareView* pView = MakeView<CSquareView>(200, 150);
    ASSERT_NE(nullptr, pView);
    pView->SetScrollSizes(MM_TEXT, CSize(1000, 800));
    pView->ScrollToPosition(CPoint(100, 200));
    {
        // The square at (150, 250) shows at (50, 50) on the screen.
        Canvas canvas(200, 150);
        pView->OnPrepareDC(&canvas.dc);
        pView->OnDraw(&canvas.dc);
        EXPECT_EQ(kBlack, canvas.At(50, 50));
        EXPECT_EQ(kBlack, canvas.At(59, 59));
        EXPECT_EQ(kWhite, canvas.At(49, 55));
        EXPECT_EQ(kWhite, canvas.At(60, 55));
    }
    {
        // A printer page is not scrolled.
        Canvas canvas(400, 400);
        canvas.dc.m_bPrinting = TRUE;
        CPrintInfo info;
        pView->OnPrepareDC(&canvas.dc, &info);
        pView->OnDraw(&canvas.dc);
        EXPECT_EQ(kBlack, canvas.At(150, 250));
        EXPECT_EQ(kWhite, canvas.At(50, 50));
    }
    {
        // Outside the total size is filled; inside stays.
        pView->SetScrollSizes(MM_TEXT, CSize(100, 60));
        EXPECT_FALSE(pView->GetStyle() & (WS_HSCROLL | WS_VSCROLL));
        Canvas canvas(200, 150);
        CBrush gray(RGB(128, 128, 128));
        pView->FillOutsideRect(&canvas.dc, &gray);
        EXPECT_EQ(RGB(128, 128, 128), canvas.At(150, 10));
        EXPECT_EQ(RGB(128, 128, 128), canvas.At(50, 100));
        EXPECT_EQ(kWhite, canvas.At(50, 30));
        EXPECT_EQ(kWhite, canvas.At(99, 59));
    }
    {
        // Scaled to fit: 1000 x 800 into 200 x 150, the square (500, 400, 100 x 100)
        // lands on (100, 75) - (120, 93.75).
        pView->SetScaleToFitSize(CSize(1000, 800));
        EXPECT_FALSE(pView->GetStyle() & (WS_HSCROLL | WS_VSCROLL));
        Canvas canvas(200, 150);
        pView->OnPrepareDC(&canvas.dc);
        pView->OnDraw(&canvas.dc);
        EXPECT_EQ(kBlack, canvas.At(100, 75));
        EXPECT_EQ(kBlack, canvas.At(119, 92));
        EXPECT_EQ(kWhite, canvas.At(99, 80));
        EXPECT_EQ(kWhite, canvas.At(121, 80));
        EXPECT_EQ(kWhite, canvas.At(110, 95));
    }
}

namespace
{
class CNameForm : public CFormView
{
    DECLARE_DYNCREATE(CNameForm)
public:
    CNameForm() : CFormView(IDD_FORM) {}
    CString m_strName = _T("钢卷 A");
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, IDC_NAME, m_strName); }
};
IMPLEMENT_DYNCREATE(CNameForm, CFormView)

// The form's picture through WM_PRINT.
void PrintForm(CWnd* pForm, Canvas& canvas)
{
    pForm->SendMessage(WM_PRINT, (WPARAM)canvas.dc.m_hDC,
                       PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN);
}

CRect ChildRect(CWnd* pParent, int nID)
{
    CRect rect;
    pParent->GetDlgItem(nID)->GetWindowRect(&rect);
    pParent->ScreenToClient(&rect);
    return rect;
}
}

TEST_F(FrameFixture, FormViewIsAScrolledChildDialogWithDataExchange)
{
    CNameForm* pForm = MakeView<CNameForm>(150, 80);
    ASSERT_NE(nullptr, pForm);
    EXPECT_EQ(1, pForm->GetDlgCtrlID());
    EXPECT_TRUE(pForm->GetStyle() & WS_CHILD);
    EXPECT_FALSE(pForm->GetStyle() & WS_CAPTION);
    // The total is the template's size (dialog units to pixels by the form's font).
    CRect rectTemplate(0, 0, 200, 120);
    ::MapDialogRect(pForm->m_hWnd, &rectTemplate);
    EXPECT_EQ(rectTemplate.Size(), pForm->GetTotalSize());
    EXPECT_TRUE(pForm->GetStyle() & WS_VSCROLL);

    // Data goes into the controls at the initial update and comes back on UpdateData.
    pForm->SendMessage(WM_INITIALUPDATE);
    CString text;
    pForm->GetDlgItem(IDC_NAME)->GetWindowText(text);
    EXPECT_STREQ(_T("钢卷 A"), text);
    pForm->GetDlgItem(IDC_NAME)->SetWindowText(_T("钢卷 B"));
    ASSERT_TRUE(pForm->UpdateData(TRUE));
    EXPECT_STREQ(_T("钢卷 B"), pForm->m_strName);

    // Tab is a dialog key of the form: the focus moves to the next edit.
    pFrame->SetActiveWindow();
    pForm->GetDlgItem(IDC_NAME)->SetFocus();
    ASSERT_EQ(pForm->GetDlgItem(IDC_NAME)->m_hWnd, ::GetFocus());
    MSG msg = {pForm->GetDlgItem(IDC_NAME)->m_hWnd, WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
    EXPECT_TRUE(pForm->PreTranslateMessage(&msg));
    EXPECT_EQ(pForm->GetDlgItem(IDC_SECOND)->m_hWnd, ::GetFocus());
    // A key for another window is not the form's.
    MSG other = {pFrame->m_hWnd, WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
    EXPECT_FALSE(pForm->PreTranslateMessage(&other));
}

TEST_F(FrameFixture, FormViewPrintsWithItsControlsWhereTheScrollPutsThem)
{
    CNameForm* pForm = MakeView<CNameForm>(400, 260);
    ASSERT_NE(nullptr, pForm);
    ASSERT_FALSE(pForm->GetStyle() & (WS_HSCROLL | WS_VSCROLL));
    // The block is an edit: white inside its border on the form's face colour.
    const CRect rectBlock = ChildRect(pForm, IDC_BLOCK);
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE) & 0xFFFFFF;
    ASSERT_NE(kWhite, face);
    {
        Canvas canvas(400, 260);
        canvas.dc.FillSolidRect(0, 0, 400, 260, kBlack);
        PrintForm(pForm, canvas);
        EXPECT_EQ(face, canvas.At(2, 2));
        EXPECT_EQ(kWhite, canvas.At(rectBlock.CenterPoint().x, rectBlock.CenterPoint().y));
        EXPECT_EQ(face, canvas.At(rectBlock.right + 2, rectBlock.CenterPoint().y));
    }
    // Smaller, scrolled by (20, 30): the block moves up and left by as much.
    pForm->SetWindowPos(NULL, 0, 0, 250, 150, SWP_NOMOVE | SWP_NOZORDER);
    ASSERT_TRUE(pForm->GetStyle() & WS_VSCROLL);
    pForm->ScrollToPosition(CPoint(20, 30));
    EXPECT_EQ(CPoint(20, 30), pForm->GetScrollPosition());
    const CRect rectMoved = ChildRect(pForm, IDC_BLOCK);
    EXPECT_EQ(CPoint(rectBlock.left - 20, rectBlock.top - 30), rectMoved.TopLeft());
    {
        Canvas canvas(400, 260);
        canvas.dc.FillSolidRect(0, 0, 400, 260, kBlack);
        PrintForm(pForm, canvas);
        EXPECT_EQ(kWhite, canvas.At(rectMoved.CenterPoint().x, rectMoved.CenterPoint().y));
        // Where the block was is the form's face now.
        ASSERT_FALSE(rectMoved.PtInRect(rectBlock.CenterPoint()));
        EXPECT_EQ(face, canvas.At(rectBlock.CenterPoint().x, rectBlock.CenterPoint().y));
    }
}

namespace
{
class CNoteView : public CCtrlView
{
    DECLARE_DYNCREATE(CNoteView)
public:
    CNoteView() : CCtrlView(_T("EDIT"), ES_MULTILINE | ES_AUTOVSCROLL) {}
};
IMPLEMENT_DYNCREATE(CNoteView, CCtrlView)
}

TEST_F(FrameFixture, ControlViewIsTheControl)
{
    CNoteView* pView = MakeView<CNoteView>(200, 100);
    ASSERT_NE(nullptr, pView);
    TCHAR className[32] = {};
    ::GetClassName(pView->m_hWnd, className, 32);
    EXPECT_EQ(0, lstrcmpi(_T("EDIT"), className));
    EXPECT_TRUE(pView->GetStyle() & ES_MULTILINE);
    pView->SetWindowText(_T("第一行\r\n第二行"));
    EXPECT_EQ(2, (int)pView->SendMessage(EM_GETLINECOUNT));
    // The control paints itself: its text shows in its picture.
    Canvas canvas(200, 100);
    pView->SendMessage(WM_PRINT, (WPARAM)canvas.dc.m_hDC, PRF_CLIENT | PRF_ERASEBKGND);
    int dark = 0;
    for (int y = 0; y < 40; y++)
        for (int x = 0; x < 100; x++)
            dark += GetRValue(canvas.At(x, y)) < 128;
    EXPECT_GT(dark, 20);
}

// ---- Splitters ----------------------------------------------------------------------------------
namespace
{
class CPaneView : public CView
{
    DECLARE_DYNCREATE(CPaneView)
public:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CPaneView, CView)

CRect PaneRect(CSplitterWnd& splitter, int row, int col)
{
    CRect rect;
    splitter.GetPane(row, col)->GetWindowRect(&rect);
    splitter.ScreenToClient(&rect);
    return rect;
}
}

TEST_F(FrameFixture, StaticSplitterPanesLayoutAndDragging)
{
    CSplitterWnd splitter;
    ASSERT_TRUE(splitter.CreateStatic(pFrame, 2, 2));
    CCreateContext context;
    for (int row = 0; row < 2; row++)
        for (int col = 0; col < 2; col++)
            ASSERT_TRUE(splitter.CreateView(row, col, RUNTIME_CLASS(CPaneView), CSize(120, 80), &context));
    // The same pane twice is refused.
    EXPECT_FALSE(splitter.CreateView(0, 0, RUNTIME_CLASS(CPaneView), CSize(10, 10), &context));
    pFrame->RecalcLayout();

    // The splitter is the frame's pane; the panes count from 0xE900, 16 per row.
    EXPECT_EQ(&splitter, pFrame->GetDlgItem(AFX_IDW_PANE_FIRST));
    const struct
    {
        int row, col, id;
    } ids[] = {{0, 0, 0xE900}, {0, 1, 0xE901}, {1, 0, 0xE910}, {1, 1, 0xE911}};
    for (const auto& i : ids)
    {
        EXPECT_EQ(i.id, splitter.IdFromRowCol(i.row, i.col));
        ASSERT_NE(nullptr, splitter.GetPane(i.row, i.col));
        EXPECT_EQ(i.id, splitter.GetPane(i.row, i.col)->GetDlgCtrlID());
        int row = -1, col = -1;
        EXPECT_TRUE(splitter.IsChildPane(splitter.GetPane(i.row, i.col), &row, &col));
        EXPECT_EQ(i.row, row);
        EXPECT_EQ(i.col, col);
    }
    EXPECT_EQ(nullptr, splitter.GetPane(2, 0));
    EXPECT_FALSE(splitter.IsChildPane(pFrame, NULL, NULL));
    // The first pane became the frame's view; another can be made the active one.
    EXPECT_EQ(splitter.GetPane(0, 0), pFrame->GetActiveView());
    splitter.SetActivePane(1, 1);
    EXPECT_EQ(splitter.GetPane(1, 1), pFrame->GetActiveView());
    int activeRow = -1, activeCol = -1;
    EXPECT_EQ(splitter.GetPane(1, 1), splitter.GetActivePane(&activeRow, &activeCol));
    EXPECT_EQ(1, activeRow);
    EXPECT_EQ(1, activeCol);

    // Ideal 120 x 80, bars 6 wide; the last row and column take the rest.
    CRect client;
    pFrame->GetClientRect(&client);
    const int W = client.Width(), H = client.Height();
    EXPECT_EQ(CRect(0, 0, 120, 80), PaneRect(splitter, 0, 0));
    EXPECT_EQ(CRect(126, 0, W, 80), PaneRect(splitter, 0, 1));
    EXPECT_EQ(CRect(0, 86, 120, H), PaneRect(splitter, 1, 0));
    EXPECT_EQ(CRect(126, 86, W, H), PaneRect(splitter, 1, 1));
    int cur = 0, min = -1;
    splitter.GetColumnInfo(1, cur, min);
    EXPECT_EQ(W - 126, cur);
    EXPECT_EQ(0, min);

    // Set sizes; a column below its minimum disappears.
    splitter.SetColumnInfo(0, 50, 10);
    splitter.SetRowInfo(0, 200, 0);
    splitter.RecalcLayout();
    EXPECT_EQ(CRect(0, 0, 50, 200), PaneRect(splitter, 0, 0));
    EXPECT_EQ(CRect(56, 206, W, H), PaneRect(splitter, 1, 1));
    splitter.SetColumnInfo(0, 5, 10);
    splitter.RecalcLayout();
    EXPECT_EQ(0, PaneRect(splitter, 0, 0).Width());
    EXPECT_EQ(6, PaneRect(splitter, 0, 1).left);

    // Dragging the column bar by 40 and the row bar up by 150.
    splitter.SetColumnInfo(0, 120, 0);
    splitter.RecalcLayout();
    splitter.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(123, 10));
    splitter.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(143, 10));
    splitter.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(163, 10));
    splitter.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(163, 10));
    EXPECT_EQ(CRect(0, 0, 160, 200), PaneRect(splitter, 0, 0));
    EXPECT_EQ(CRect(166, 0, W, 200), PaneRect(splitter, 0, 1));
    splitter.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(300, 202));
    splitter.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(300, 52));
    EXPECT_EQ(CRect(0, 0, 160, 50), PaneRect(splitter, 0, 0));
    EXPECT_EQ(CRect(166, 56, W, H), PaneRect(splitter, 1, 1));
    // A press on a pane moves nothing.
    splitter.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 30));
    splitter.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(90, 90));
    EXPECT_EQ(CRect(0, 0, 160, 50), PaneRect(splitter, 0, 0));
    splitter.DestroyWindow();
}

TEST_F(FrameFixture, SplitterRefusesBadShapes)
{
    CSplitterWnd none, tooMany;
    EXPECT_FALSE(none.CreateStatic(pFrame, 0, 1));
    EXPECT_FALSE(tooMany.CreateStatic(pFrame, 1, 17));
    CSplitterWnd one;
    ASSERT_TRUE(one.CreateStatic(pFrame, 1, 2));
    CCreateContext context;
    EXPECT_FALSE(one.CreateView(1, 0, RUNTIME_CLASS(CPaneView), CSize(10, 10), &context));
    EXPECT_FALSE(one.CreateView(0, 2, RUNTIME_CLASS(CPaneView), CSize(10, 10), &context));
    one.DestroyWindow();
}
