// The desktop application bar with the shell faked: side choice of a drag, docking,
// floating, auto-hide, full-screen notifications and its settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "QVTPAppBarWnd.h"
#include "QVTPBaseControlBar.h"
#include "QVTPRegistry.h"
#include "QVTPVisualManager.h"
#include "qvtp_test_frame.h"

namespace
{
// A shell with a 40-pixel taskbar along the bottom, recording every request.
class FakeShell : public CQVTPAppBarShell
{
public:
    FakeShell() { CQVTPAppBarShell::Set(this); }
    ~FakeShell() override { CQVTPAppBarShell::Set(NULL); }
    UINT_PTR Message(DWORD dwMessage, APPBARDATA& abd) override
    {
        calls.push_back(dwMessage);
        sizes.push_back(abd.cbSize);
        switch (dwMessage)
        {
        case ABM_NEW: return bAcceptNew;
        case ABM_REMOVE: return 1;
        case ABM_QUERYPOS:
        case ABM_SETPOS:
            if (abd.uEdge == ABE_BOTTOM && abd.rc.bottom > 1080 - 40)
            {
                const int h = abd.rc.bottom - abd.rc.top;
                abd.rc.bottom = 1080 - 40;
                abd.rc.top = abd.rc.bottom - h;
            }
            return 1;
        case ABM_GETAUTOHIDEBAR: return reinterpret_cast<UINT_PTR>(hAutoHideOwner);
        case ABM_SETAUTOHIDEBAR:
            if (abd.lParam)
                hAutoHideOwner = abd.hWnd;
            else if (hAutoHideOwner == abd.hWnd)
                hAutoHideOwner = NULL;
            return 1;
        }
        return 0;
    }
    bool Called(DWORD dwMessage) const
    {
        for (DWORD d : calls)
            if (d == dwMessage)
                return true;
        return false;
    }
    std::vector<DWORD> calls;
    std::vector<DWORD> sizes;
    BOOL bAcceptNew = TRUE;
    HWND hAutoHideOwner = NULL;
};

// A 1920 x 1080 screen.
class TestAppBar : public CQVTPAppBarWnd
{
public:
    TestAppBar() { m_bNoAnimation = TRUE; }
    ~TestAppBar() override { DestroyWindow(); }
    void GetScreenRect(CRect& rect) const override { rect.SetRect(0, 0, 1920, 1080); }
    BOOL CreateHidden()
    {
        return CreateEx(WS_EX_TOOLWINDOW, qvtp_test::PlainWindowClass(), _T("bar"), WS_POPUP, 100, 100, 200, 150, NULL,
                        NULL);
    }
    CRect Window() const
    {
        CRect rect;
        GetWindowRect(&rect);
        return rect;
    }
};
} // namespace

TEST(AppBar, DragPointChoosesTheSide)
{
    const CRect rectWork(0, 0, 1920, 1080);
    struct Case
    {
        CPoint pt;
        DWORD options;
        BOOL ctrl;
        int side;
        CRect dock;
    } cases[] = {
        {CPoint(5, 500), 0x37, FALSE, ABE_LEFT, CRect(0, 0, 80, 1080)},      // 500 x 1920 > 5 x 1080
        {CPoint(900, 5), 0x37, FALSE, ABE_TOP, CRect(0, 0, 1920, 60)},       // 5 x 1920 < 900 x 1080
        {CPoint(1915, 600), 0x37, FALSE, ABE_RIGHT, CRect(1840, 0, 1920, 1080)},
        {CPoint(1000, 1078), 0x37, FALSE, ABE_BOTTOM, CRect(0, 1020, 1920, 1080)},
        {CPoint(100, 500), 0x37, FALSE, CQVTPAppBarWnd::SideFloat, CRect()}, // inside the shrunk work area
        {CPoint(100, 500), 0x33, FALSE, ABE_LEFT, CRect(0, 0, 80, 1080)},    // may not float
        {CPoint(5, 500), 0x37, TRUE, CQVTPAppBarWnd::SideFloat, CRect()},    // Ctrl floats anywhere
        {CPoint(5, 500), 0x36, FALSE, ABE_TOP, CRect(0, 0, 1920, 60)},       // no left/right: top
        {CPoint(5, 700), 0x36, FALSE, ABE_BOTTOM, CRect(0, 1020, 1920, 1080)},
        {CPoint(5, 500), 0x34, FALSE, CQVTPAppBarWnd::SideFloat, CRect()},   // no docking at all
        {CPoint(5, 500), 0x30, FALSE, CQVTPAppBarWnd::SideFloat, CRect()},   // nothing allowed
    };
    for (const Case& c : cases)
    {
        TestAppBar bar;
        bar.m_dwOptions = c.options;
        CRect rectDock;
        EXPECT_EQ(bar.ChooseDragSide(c.pt, rectWork, c.ctrl, rectDock), c.side) << c.pt.x << "," << c.pt.y;
        if (c.side != CQVTPAppBarWnd::SideFloat)
        {
            EXPECT_EQ(rectDock, c.dock) << c.pt.x << "," << c.pt.y;
        }
    }
}

TEST(AppBar, DockFloatAndAutoHideWithTheShellFaked)
{
    FakeShell shell;
    TestAppBar bar;
    ASSERT_TRUE(bar.CreateHidden());
    bar.m_rectFloat.SetRect(300, 200, 500, 350);

    // Docked at the bottom above the taskbar, at the stored 60 pixels.
    ASSERT_TRUE(bar.DockTo(ABE_BOTTOM));
    EXPECT_FALSE(bar.IsFloating());
    EXPECT_EQ(bar.Window(), CRect(0, 980, 1920, 1040));
    EXPECT_TRUE(shell.Called(ABM_NEW));
    EXPECT_TRUE(shell.Called(ABM_SETPOS));
    // Every request carries the structure's own size: 48 bytes on x64, 36 on x86.
    for (DWORD cb : shell.sizes)
        EXPECT_EQ(cb, sizeof(void*) == 8 ? 48u : 36u);

    // Auto-hide: a 2-pixel strip at the edge, the docked place remembered.
    ASSERT_TRUE(bar.SetAutoHide(TRUE));
    EXPECT_TRUE(bar.m_bAutoHideActive);
    EXPECT_EQ(shell.hAutoHideOwner, bar.m_hWnd);
    EXPECT_EQ(bar.Window().Height(), 2);
    EXPECT_EQ(bar.m_rectDocked, CRect(0, 980, 1920, 1040));
    bar.MoveWindow(bar.m_rectDocked); // as the mouse over the strip left it
    // The cursor away from the bar: it slides out to the strip of its docked place.
    bar.OnAutoHideTimer(CPoint(900, 400));
    EXPECT_TRUE(bar.m_bHidden);
    EXPECT_EQ(bar.Window(), CRect(0, 1038, 1920, 1040));
    bar.SlideIn();
    EXPECT_FALSE(bar.m_bHidden);
    EXPECT_EQ(bar.Window(), CRect(0, 980, 1920, 1040));

    // Auto-hide off: docked normally again.
    ASSERT_TRUE(bar.SetAutoHide(FALSE));
    EXPECT_FALSE(bar.m_bAutoHideActive);
    EXPECT_EQ(shell.hAutoHideOwner, nullptr);
    EXPECT_EQ(bar.Window(), CRect(0, 980, 1920, 1040));

    // Floating leaves the shell.
    ASSERT_TRUE(bar.Float());
    EXPECT_TRUE(bar.IsFloating());
    EXPECT_TRUE(shell.Called(ABM_REMOVE));
    EXPECT_EQ(bar.m_nSide, CQVTPAppBarWnd::SideFloat);
    EXPECT_EQ(bar.Window(), CRect(300, 200, 500, 350));
}

TEST(AppBar, RefusalsAndATakenAutoHideEdge)
{
    FakeShell shell;
    TestAppBar bar;
    ASSERT_TRUE(bar.CreateHidden());
    shell.bAcceptNew = FALSE;
    EXPECT_FALSE(bar.DockTo(ABE_TOP));
    EXPECT_TRUE(bar.IsFloating());
    shell.bAcceptNew = TRUE;
    bar.m_dwOptions = 0x36;
    EXPECT_FALSE(bar.DockTo(ABE_LEFT));
    EXPECT_FALSE(bar.DockTo(5));
    bar.m_dwOptions = 0x37;

    // Another bar holds the top auto-hide slot: this one docks normally.
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, qvtp_test::PlainWindowClass(), _T(""), WS_POPUP, 0, 0, 10, 10, NULL, NULL));
    shell.hAutoHideOwner = other.m_hWnd;
    bar.m_bAutoHide = TRUE;
    EXPECT_TRUE(bar.DockTo(ABE_TOP));
    EXPECT_FALSE(bar.m_bAutoHideActive);
    EXPECT_EQ(bar.Window(), CRect(0, 0, 1920, 60));
    other.DestroyWindow();
}

TEST(AppBar, DragDocksAndFloats)
{
    FakeShell shell;
    TestAppBar bar;
    ASSERT_TRUE(bar.CreateHidden());
    bar.m_rectFloat.SetRect(100, 100, 300, 250);
    bar.BeginDrag(CPoint(150, 120));
    // The Xvfb screen's work area is smaller than the fake screen; a point near the left
    // edge docks left.
    bar.DragTo(CPoint(3, 500), FALSE);
    EXPECT_EQ(bar.m_nSide, ABE_LEFT);
    EXPECT_EQ(bar.Window(), CRect(0, 0, 80, 1080));
    bar.EndDrag();
    EXPECT_FALSE(bar.IsFloating());
    EXPECT_EQ(bar.m_rectDocked, CRect(0, 0, 80, 1080));

    // Ctrl floats it with the grab point kept.
    bar.BeginDrag(CPoint(40, 500));
    bar.DragTo(CPoint(400, 400), TRUE);
    bar.EndDrag();
    EXPECT_TRUE(bar.IsFloating());
    EXPECT_EQ(bar.Window().Size(), CSize(200, 150));
    EXPECT_TRUE(bar.Window().PtInRect(CPoint(400, 400)));
}

// Another window takes the mouse in mid-drag (WM_CANCELMODE): the bar goes back to the edge and
// place it was docked at, lets the mouse go and follows it no more.
TEST(AppBar, ACancelledDragGoesBackToTheDockedPlace)
{
    FakeShell shell;
    TestAppBar bar;
    ASSERT_TRUE(bar.CreateHidden());
    ASSERT_TRUE(bar.DockTo(ABE_TOP));
    const CRect rectTop(0, 0, 1920, 60);
    ASSERT_EQ(bar.Window(), rectTop);
    auto Send = [&](UINT message, CPoint ptScreen) {
        CPoint pt = ptScreen;
        bar.ScreenToClient(&pt);
        bar.SendMessage(message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(pt.x, pt.y));
    };
    Send(WM_LBUTTONDOWN, CPoint(400, 30));
    ASSERT_EQ(::GetCapture(), bar.m_hWnd);
    Send(WM_MOUSEMOVE, CPoint(3, 500));
    ASSERT_EQ(bar.m_nSide, ABE_LEFT);
    ASSERT_EQ(bar.Window(), CRect(0, 0, 80, 1080));

    bar.SendMessage(WM_CANCELMODE);
    EXPECT_EQ(bar.m_nSide, ABE_TOP);
    EXPECT_EQ(bar.Window(), rectTop);
    EXPECT_NE(::GetCapture(), bar.m_hWnd);
    Send(WM_MOUSEMOVE, CPoint(1900, 500));
    EXPECT_EQ(bar.Window(), rectTop);
    EXPECT_EQ(bar.m_nSide, ABE_TOP);
}

// A floating bar pulled to an edge joins the shell for the drag; a cancelled drag takes it out
// again and leaves it floating where it was.
TEST(AppBar, ACancelledDragOfAFloatingBarLeavesTheShell)
{
    FakeShell shell;
    TestAppBar bar;
    ASSERT_TRUE(bar.CreateHidden());
    bar.m_rectFloat.SetRect(100, 100, 300, 250);
    ASSERT_TRUE(bar.IsFloating());
    bar.BeginDrag(CPoint(150, 120));
    bar.DragTo(CPoint(3, 500), FALSE);
    ASSERT_FALSE(bar.IsFloating());
    ASSERT_EQ(bar.Window(), CRect(0, 0, 80, 1080));

    bar.SendMessage(WM_CANCELMODE);
    EXPECT_TRUE(bar.IsFloating());
    EXPECT_EQ(shell.calls.back(), (DWORD)ABM_REMOVE);
    EXPECT_EQ(bar.m_nSide, CQVTPAppBarWnd::SideFloat);
    EXPECT_EQ(bar.Window(), CRect(100, 100, 300, 250));
}

TEST(AppBar, FullScreenNeighbourIsKeptPerBar)
{
    TestAppBar first, second;
    ASSERT_TRUE(first.CreateHidden());
    ASSERT_TRUE(second.CreateHidden());
    CWnd cover;
    ASSERT_TRUE(cover.CreateEx(0, qvtp_test::PlainWindowClass(), _T(""), WS_POPUP, 0, 0, 10, 10, NULL, NULL));
    // Z order: cover, second, first (other test programs may own windows around them).
    second.SetWindowPos(&cover, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    first.SetWindowPos(&second, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    first.OnFullScreenApp(TRUE);
    EXPECT_EQ(first.m_hWndAboveFullScreen, second.m_hWnd);
    second.OnFullScreenApp(TRUE);
    EXPECT_EQ(second.m_hWndAboveFullScreen, cover.m_hWnd);
    EXPECT_EQ(first.m_hWndAboveFullScreen, second.m_hWnd); // not the other bar's neighbour
    // Closing puts the first bar back under its own neighbour.
    first.OnFullScreenApp(FALSE);
    EXPECT_EQ(::GetWindow(first.m_hWnd, GW_HWNDPREV), second.m_hWnd);
    EXPECT_EQ(first.m_hWndAboveFullScreen, nullptr);
    second.OnFullScreenApp(FALSE);
    EXPECT_EQ(::GetWindow(second.m_hWnd, GW_HWNDPREV), cover.m_hWnd);
    cover.DestroyWindow();
}

TEST(AppBar, SettingsRoundTripAndHostileValues)
{
    const TCHAR kSection[] = _T("Software\\VornaBarsTest\\");
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\VornaBarsTest");
    {
        TestAppBar saved;
        saved.m_bAutoHide = TRUE;
        saved.m_bAlwaysOnTop = TRUE;
        saved.m_nSide = ABE_RIGHT;
        saved.m_rectFloat.SetRect(10, 20, 210, 170);
        saved.m_DockSizes[0] = 90;
        saved.m_DockSizes[3] = 70;
        ASSERT_TRUE(saved.SaveState(kSection, 3));
        TestAppBar loaded;
        ASSERT_TRUE(loaded.LoadState(kSection, 3));
        EXPECT_TRUE(loaded.m_bAutoHide);
        EXPECT_TRUE(loaded.m_bAlwaysOnTop);
        EXPECT_EQ(loaded.m_nSide, ABE_RIGHT);
        EXPECT_EQ(loaded.m_rectFloat, CRect(10, 20, 210, 170));
        EXPECT_EQ(loaded.m_DockSizes[0], 90);
        EXPECT_EQ(loaded.m_DockSizes[1], 60);
        EXPECT_EQ(loaded.m_DockSizes[3], 70);
        TestAppBar missing;
        EXPECT_FALSE(missing.LoadState(kSection, 4));
        EXPECT_EQ(missing.m_nSide, ABE_TOP);
    }
    {
        CQVTPRegistry reg(FALSE, FALSE);
        ASSERT_TRUE(reg.CreateKey(CString(kSection) + _T("QVTPAppBar-5")));
        reg.WriteInt(_T("Side"), 7);
        reg.WriteInt(_T("DimsDock0"), -5);
        reg.WriteInt(_T("DimsDock1"), 100000);
        reg.WriteInt(_T("DimsDock2"), 0x7fffffff);
        reg.WriteRect(_T("RectFloat"), CRect(50000, 50000, 50200, 50100));
        TestAppBar loaded;
        loaded.m_nCaptionHeight = 20;
        ASSERT_TRUE(loaded.LoadState(kSection, 5));
        const int nMin = 20 + 2 * std::max(::GetSystemMetrics(SM_CXFRAME), ::GetSystemMetrics(SM_CYFRAME));
        EXPECT_EQ(loaded.m_nSide, ABE_TOP);
        EXPECT_EQ(loaded.m_DockSizes[0], nMin);
        EXPECT_EQ(loaded.m_DockSizes[1], 540);  // half of 1080
        EXPECT_EQ(loaded.m_DockSizes[2], 960);  // half of 1920
        EXPECT_EQ(loaded.m_rectFloat.Size(), CSize(200, 100));
        EXPECT_NE(::MonitorFromRect(&loaded.m_rectFloat, MONITOR_DEFAULTTONULL), nullptr);
        // An inverted rectangle is none, and so is one whose sides no int can hold (it once
        // measured -1 pixels wide and floated the bar at no width).
        for (const CRect& rectNone : {CRect(300, 300, 100, 100), CRect(INT_MIN, 20, INT_MAX, 170),
                                      CRect(10, INT_MIN, 210, INT_MAX)})
        {
            reg.WriteRect(_T("RectFloat"), rectNone);
            ASSERT_TRUE(loaded.LoadState(kSection, 5));
            EXPECT_TRUE(loaded.m_rectFloat.IsRectNull()) << rectNone.left << ", " << rectNone.top;
        }
        // One on the screen but larger than the work area of its monitor is cut to that work
        // area (it was kept, and floated the bar 520 million pixels wide).
        MONITORINFO mi = {sizeof(mi)};
        ASSERT_TRUE(::GetMonitorInfo(::MonitorFromPoint(CPoint(10, 20), MONITOR_DEFAULTTONEAREST), &mi));
        reg.WriteRect(_T("RectFloat"), CRect(10, 20, 520094052, 7967));
        ASSERT_TRUE(loaded.LoadState(kSection, 5));
        EXPECT_EQ(loaded.m_rectFloat, CRect(mi.rcWork));
    }
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\VornaBarsTest");
}

TEST(AppBar, HitTestsFloatingAndDocked)
{
    FakeShell shell;
    TestAppBar bar;
    ASSERT_TRUE(bar.CreateHidden());
    bar.m_nCaptionHeight = 20;
    bar.SetWindowPos(NULL, 100, 100, 200, 150, SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    const int cy = ::GetSystemMetrics(SM_CYFRAME);
    const int nCornerX = ::GetSystemMetrics(SM_CXCURSOR) / 2;
    struct Case
    {
        CPoint pt;
        LRESULT hit;
    } floating[] = {
        {CPoint(50, 50), HTNOWHERE},
        {CPoint(200, 200), HTCLIENT},
        {CPoint(200, 100 + cy + 5), HTCAPTION},
        {CPoint(200, 100), HTTOP},
        {CPoint(100, 100), HTTOPLEFT},
        {CPoint(100 + nCornerX - 1, 100), HTTOPLEFT}, // the corner reaches half a cursor along
        {CPoint(100 + nCornerX, 100), HTTOP},
        {CPoint(299, 100), HTTOPRIGHT},
        {CPoint(299, 175), HTRIGHT},
        {CPoint(299, 249), HTBOTTOMRIGHT},
        {CPoint(200, 249), HTBOTTOM},
        {CPoint(100, 249), HTBOTTOMLEFT},
        {CPoint(100, 175), HTLEFT},
    };
    for (const Case& c : floating)
        EXPECT_EQ(bar.HitTest(c.pt, TRUE), c.hit) << c.pt.x << "," << c.pt.y;
    // Without the caption flag, and with the button held, the caption is client.
    EXPECT_EQ(bar.HitTest(CPoint(200, 100 + cy + 5), FALSE), HTCLIENT);
    EXPECT_EQ(bar.NonClientHitTest(CPoint(200, 100 + cy + 5), FALSE), HTCAPTION);
    EXPECT_EQ(bar.NonClientHitTest(CPoint(200, 100 + cy + 5), TRUE), HTCLIENT);

    // Docked at the top: only the inner (bottom) edge sizes; no corners.
    ASSERT_TRUE(bar.DockTo(ABE_TOP));
    ASSERT_EQ(bar.Window(), CRect(0, 0, 1920, 60));
    Case docked[] = {
        {CPoint(960, 59), HTBOTTOM},
        {CPoint(0, 59), HTBOTTOM},
        {CPoint(960, 30), HTCLIENT},
        {CPoint(960, 2), HTCLIENT}, // the caption strip, dragged by the client protocol
        {CPoint(960, 400), HTCLIENT},
    };
    for (const Case& c : docked)
        EXPECT_EQ(bar.NonClientHitTest(c.pt, FALSE), c.hit) << c.pt.x << "," << c.pt.y;
}

TEST(AppBar, ClientAreaLeavesBordersAndCaption)
{
    FakeShell shell;
    TestAppBar bar;
    ASSERT_TRUE(bar.CreateHidden());
    bar.m_nCaptionHeight = 20;
    const int cx = ::GetSystemMetrics(SM_CXFRAME);
    const int cy = ::GetSystemMetrics(SM_CYFRAME);
    EXPECT_EQ(bar.CalcClientRect(CRect(0, 0, 200, 150)), CRect(cx, cy + 20, 200 - cx, 150 - cy));
    bar.SetWindowPos(NULL, 0, 0, 200, 150, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE | SWP_FRAMECHANGED);
    CRect rectClient;
    bar.GetClientRect(&rectClient);
    EXPECT_EQ(rectClient.Size(), CSize(200 - 2 * cx, 150 - 2 * cy - 20));
    // Docked left: the border is on the right only.
    ASSERT_TRUE(bar.DockTo(ABE_LEFT));
    EXPECT_EQ(bar.CalcClientRect(CRect(0, 0, 80, 1080)), CRect(0, 20, 80 - cx, 1080));

    // The non-client picture: the border in the button face, the client left alone.
    bar.Float();
    bar.SetWindowPos(NULL, 0, 0, 200, 150, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE | SWP_FRAMECHANGED);
    HDC hdcScreen = ::GetDC(NULL);
    HDC hdc = ::CreateCompatibleDC(hdcScreen);
    HBITMAP hbm = ::CreateCompatibleBitmap(hdcScreen, 200, 150);
    ::ReleaseDC(NULL, hdcScreen);
    HGDIOBJ hOld = ::SelectObject(hdc, hbm);
    RECT rc = {0, 0, 200, 150};
    HBRUSH hbr = ::CreateSolidBrush(RGB(1, 2, 3));
    ::FillRect(hdc, &rc, hbr);
    ::DeleteObject(hbr);
    bar.DrawNonClient(CDC::FromHandle(hdc));
    const COLORREF clrFace = ::GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(::GetPixel(hdc, 0, 75), clrFace);
    EXPECT_EQ(::GetPixel(hdc, 199, 75), clrFace);
    EXPECT_EQ(::GetPixel(hdc, 100, cy + 2), clrFace); // caption strip
    EXPECT_EQ(::GetPixel(hdc, 100, 100), RGB(1, 2, 3));
    ::SelectObject(hdc, hOld);
    ::DeleteObject(hbm);
    ::DeleteDC(hdc);
}

TEST(AppBar, SizeMoveLoopReDocksAtTheEnd)
{
    FakeShell shell;
    TestAppBar bar;
    ASSERT_TRUE(bar.CreateHidden());
    ASSERT_TRUE(bar.DockTo(ABE_BOTTOM));
    ASSERT_EQ(bar.Window(), CRect(0, 980, 1920, 1040));

    // A loop that changes nothing leaves the bar where it was.
    bar.SendMessage(WM_ENTERSIZEMOVE);
    EXPECT_TRUE(bar.IsInSizeMove());
    bar.SendMessage(WM_EXITSIZEMOVE);
    EXPECT_FALSE(bar.IsInSizeMove());
    EXPECT_EQ(bar.Window(), CRect(0, 980, 1920, 1040));

    // Inside the loop the window follows the user; at its end the bar docks at its new
    // thickness (90 pixels, above the fake taskbar).
    bar.SendMessage(WM_ENTERSIZEMOVE);
    bar.SetWindowPos(NULL, 0, 950, 1920, 90, SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(bar.Window(), CRect(0, 950, 1920, 1040));
    bar.SendMessage(WM_EXITSIZEMOVE);
    EXPECT_EQ(bar.Window(), CRect(0, 950, 1920, 1040));
    EXPECT_EQ(bar.m_DockSizes[ABE_BOTTOM], 90);
    EXPECT_EQ(bar.m_rectDocked, CRect(0, 950, 1920, 1040));

    // Outside the loop a move re-docks at once.
    bar.SetWindowPos(NULL, 500, 500, 300, 70, SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(bar.Window(), CRect(0, 970, 1920, 1040));
    EXPECT_EQ(bar.m_DockSizes[ABE_BOTTOM], 70);

    // Floating: the loop's end remembers the floating place.
    ASSERT_TRUE(bar.Float());
    bar.SendMessage(WM_ENTERSIZEMOVE);
    bar.SetWindowPos(NULL, 40, 50, 220, 160, SWP_NOZORDER | SWP_NOACTIVATE);
    bar.SendMessage(WM_EXITSIZEMOVE);
    EXPECT_EQ(bar.m_rectFloat, CRect(40, 50, 260, 210));
}

// Records what the caption painter is given.
class CaptionRecordingTheme : public CQVTPVisualManager
{
    DECLARE_DYNCREATE(CaptionRecordingTheme)
public:
    static CString s_strText;
    static CRect s_rect;
    void OnDrawAppBarCaption(CDC*, CQVTPAppBarWnd*, CRect rectCaption, CString strCaption) override
    {
        s_strText = strCaption;
        s_rect = rectCaption;
    }
};
IMPLEMENT_DYNCREATE(CaptionRecordingTheme, CQVTPVisualManager)
CString CaptionRecordingTheme::s_strText;
CRect CaptionRecordingTheme::s_rect;

// The caption shows the title window's text, "SideBar" without one, between the borders.
TEST(AppBar, CaptionTextComesFromTheTitleWindow)
{
    FakeShell shell;
    TestAppBar bar;
    ASSERT_TRUE(bar.CreateHidden());
    bar.m_nCaptionHeight = 20;
    bar.SetWindowPos(NULL, 0, 0, 200, 150, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE | SWP_FRAMECHANGED);
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CaptionRecordingTheme));
    CClientDC screen(NULL);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(&screen, 200, 150);
    CBitmap* pOld = dc.SelectObject(&bmp);
    bar.DrawNonClient(&dc);
    EXPECT_EQ(CaptionRecordingTheme::s_strText, CString(_T("SideBar")));
    const int cx = ::GetSystemMetrics(SM_CXFRAME);
    const int cy = ::GetSystemMetrics(SM_CYFRAME);
    EXPECT_EQ(CaptionRecordingTheme::s_rect, CRect(cx, cy, 200 - cx, cy + 20));

    CWnd title;
    ASSERT_TRUE(title.CreateEx(0, _T("STATIC"), _T("Tools"), WS_POPUP, 0, 0, 10, 10, NULL, NULL));
    bar.m_hWndTitle = title.m_hWnd;
    bar.DrawNonClient(&dc);
    EXPECT_EQ(CaptionRecordingTheme::s_strText, CString(_T("Tools")));
    bar.m_hWndTitle = NULL;
    title.DestroyWindow();
    dc.SelectObject(pOld);
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManager));
}
