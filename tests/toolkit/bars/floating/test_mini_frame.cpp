// The floating frame's non-client area: border by hosted bar, caption buttons by the bar's
// abilities and their places, and the hit test of caption, buttons, edges and corners.
#include <gtest/gtest.h>

#include <algorithm>

#include <afxframe.h>

#include "QVTPBaseToolBar.h"
#include "QVTPCaptionButton.h"
#include "QVTPMiniFrameWnd.h"
#include "qvtp_test_frame.h"

int qvtp_test::TestBar::s_nLive = 0;

namespace {

using qvtp_test::TestBar;

class PlainToolBar : public CQVTPBaseToolBar
{
};

// A hidden mini frame at (100, 100), 200 x 150, hosting the given bar.
class MiniFrameTest : public ::testing::Test
{
protected:
    void Host(CQVTPControlBar& bar)
    {
        ASSERT_TRUE(mini.Create(_T(""), WS_POPUP, CRect(100, 100, 300, 250), NULL));
        ASSERT_TRUE(bar.CreateEx(0, qvtp_test::PlainWindowClass(), _T("Floating bar"), WS_CHILD, 0, 0, 50, 20,
                                 mini.m_hWnd, reinterpret_cast<HMENU>(77)));
        mini.AddControlBar(&bar);
        mini.SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    void TearDown() override
    {
        mini.m_hEmbeddedBar = NULL;
        if (mini.m_hWnd != NULL)
            mini.DestroyWindow();
    }
    CQVTPMiniFrameWnd mini;
};

TEST_F(MiniFrameTest, CaptionAndBorderMetrics)
{
    TestBar bar;
    Host(bar);
    const int nCaption = ::GetSystemMetrics(SM_CYSMCAPTION); // the base theme adds no extra border
    EXPECT_EQ(mini.GetCaptionHeight(), nCaption);
    CRect rectBorder;
    mini.GetBorderSize(rectBorder);
    EXPECT_EQ(rectBorder, CRect(4, 4, 4, 4));
    CRect rectCaption;
    EXPECT_EQ(mini.CalcCaptionRect(rectCaption), 4 + nCaption);
    EXPECT_EQ(rectCaption, CRect(4, 4, 196, 4 + nCaption));
    // The client area is the window less the border and the caption.
    CRect rectClient;
    mini.GetClientRect(rectClient);
    EXPECT_EQ(rectClient.Size(), CSize(200 - 8, 150 - 8 - nCaption));
    // The hosted bar covers it.
    mini.RecalcLayout();
    CRect rectBar;
    bar.GetWindowRect(rectBar);
    EXPECT_EQ(rectBar, CRect(104, 104 + nCaption, 296, 246));
}

TEST_F(MiniFrameTest, ToolbarFrameHasAThinnerBorder)
{
    PlainToolBar toolbar;
    Host(toolbar);
    EXPECT_TRUE(mini.HostsToolbar());
    CRect rectBorder;
    mini.GetBorderSize(rectBorder);
    EXPECT_EQ(rectBorder, CRect(3, 3, 3, 3));
}

TEST_F(MiniFrameTest, CaptionButtonsFollowTheBarAndLineUpFromTheRight)
{
    TestBar bar; // may close
    Host(bar);
    EXPECT_EQ(mini.GetCaptionButtonFlags(), static_cast<DWORD>(CQVTPMiniFrameWnd::CaptionClose));
    ASSERT_NE(mini.FindCaptionButton(20), nullptr);
    EXPECT_EQ(mini.m_lstCaptionButtons.GetCount(), 1);

    // Every button a frame of a pane can have (maximizing is off): from the right close,
    // pin, auto hide, menu; 15 pixels wide, 4 apart, centred in the caption.
    mini.SetCaptionButtonFlags(0x1F);
    const int nCaption = mini.GetCaptionHeight();
    const int y = 4 + (nCaption - 17) / 2;
    struct
    {
        UINT hit;
        int x;
    } places[] = {{20, 196 - 15}, {9, 196 - 15 - 19}, {8, 196 - 15 - 38}, {25, 196 - 15 - 57}};
    for (const auto& p : places)
    {
        SCOPED_TRACE(p.hit);
        CQVTPCaptionButton* pButton = mini.FindCaptionButton(p.hit);
        ASSERT_NE(pButton, nullptr);
        EXPECT_EQ(pButton->GetRect(), CRect(CPoint(p.x, y), CSize(15, 17)));
    }
    EXPECT_EQ(mini.FindCaptionButton(26), nullptr);
    EXPECT_EQ(mini.GetCaptionButtonsWidth(), 60);

    // A bar that may not close gets no close button.
    bar.SetControlBarStyle(CQVTPBaseControlBar::BarCanFloat);
    mini.SetCaptionButtonFlags(CQVTPMiniFrameWnd::CaptionClose | CQVTPMiniFrameWnd::CaptionMenu);
    EXPECT_EQ(mini.FindCaptionButton(20), nullptr);
    EXPECT_NE(mini.FindCaptionButton(25), nullptr);
}

TEST_F(MiniFrameTest, HitTestOfCaptionButtonsEdgesAndCorners)
{
    TestBar bar;
    Host(bar);
    const int nCaption = mini.GetCaptionHeight();
    const CRect rectClose = mini.FindCaptionButton(20)->GetRect() + CPoint(100, 100);
    struct
    {
        const char* name;
        CPoint pt;
        BOOL captionOnly;
        LRESULT hit;
    } cases[] = {
        {"outside", CPoint(50, 50), FALSE, HTNOWHERE},
        {"client", CPoint(200, 200), FALSE, HTCLIENT},
        {"caption text", CPoint(150, 104 + nCaption / 2), FALSE, HTCLIENT},
        {"caption text, caption only", CPoint(150, 104 + nCaption / 2), TRUE, HTCAPTION},
        {"close button", rectClose.CenterPoint(), FALSE, 20},
        {"top-left corner", CPoint(100, 100), FALSE, HTTOPLEFT},
        {"top edge", CPoint(200, 101), FALSE, HTTOP},
        {"top-right corner", CPoint(299, 100), FALSE, HTTOPRIGHT},
        {"right edge", CPoint(298, 175), FALSE, HTRIGHT},
        {"bottom-right corner", CPoint(299, 249), FALSE, HTBOTTOMRIGHT},
        {"bottom edge", CPoint(200, 248), FALSE, HTBOTTOM},
        {"bottom-left corner", CPoint(100, 249), FALSE, HTBOTTOMLEFT},
        {"left edge", CPoint(101, 175), FALSE, HTLEFT},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mini.HitTest(c.pt, c.captionOnly), c.hit);
    }
    // The system asks the same.
    EXPECT_EQ(mini.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(100, 100)), HTTOPLEFT);
}

TEST_F(MiniFrameTest, ToolbarFrameHasNoCornerCodes)
{
    PlainToolBar toolbar;
    Host(toolbar);
    struct
    {
        CPoint pt;
        LRESULT hit;
    } cases[] = {
        {CPoint(100, 100), HTTOP}, {CPoint(299, 100), HTTOP}, {CPoint(100, 249), HTLEFT},
        {CPoint(299, 249), HTBOTTOM}, {CPoint(298, 175), HTRIGHT}, {CPoint(101, 175), HTLEFT},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mini.HitTest(c.pt, FALSE), c.hit) << c.pt.x << "," << c.pt.y;
}

} // namespace

namespace {

void Pump()
{
    MSG msg;
    while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
        ::DispatchMessage(&msg);
}

TEST_F(MiniFrameTest, EmptyFrameGoesWhenTheCheckArrivesUnlessABarCameBack)
{
    TestBar bar, other;
    Host(bar);
    ASSERT_TRUE(other.CreateEx(0, qvtp_test::PlainWindowClass(), _T("Other"), WS_CHILD, 0, 0, 50, 20, mini.m_hWnd,
                               reinterpret_cast<HMENU>(78)));
    // A bar came back before the check: the frame stays.
    mini.RemoveControlBar(&bar);
    EXPECT_TRUE(::IsWindow(mini.m_hWnd));
    mini.AddControlBar(&other);
    Pump();
    EXPECT_TRUE(::IsWindow(mini.m_hWnd));

    // Hidden instead of destroyed when asked.
    mini.ShowWindow(SW_SHOWNA);
    mini.RemoveControlBar(&other, FALSE, TRUE);
    Pump();
    ASSERT_TRUE(::IsWindow(mini.m_hWnd));
    EXPECT_FALSE(mini.IsWindowVisible());

    // Still empty when the check arrives: destroyed then, not before.
    mini.AddControlBar(&other);
    mini.RemoveControlBar(&other);
    HWND hWnd = mini.m_hWnd;
    EXPECT_TRUE(::IsWindow(hWnd));
    Pump();
    EXPECT_FALSE(::IsWindow(hWnd));
}

TEST_F(MiniFrameTest, LastBarLeavingWithDestroyEndsTheFrameAtOnce)
{
    TestBar bar;
    Host(bar);
    HWND hWnd = mini.m_hWnd;
    bar.SetParent(NULL); // the bar goes elsewhere first
    mini.RemoveControlBar(&bar, TRUE);
    EXPECT_FALSE(::IsWindow(hWnd));
}

TEST_F(MiniFrameTest, MinimumTrackSizeAndSizeToBar)
{
    TestBar bar(CSize(100, 26)); // minimum 40 x 16
    Host(bar);
    const int nCaption = mini.GetCaptionHeight();
    MINMAXINFO info = {};
    mini.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    // Width: the bar's 40 (wider than the 15-pixel close button) and two 4-pixel borders;
    // height: caption, the bar's 16 and the borders; never below caption + 15.
    EXPECT_EQ(info.ptMinTrackSize.x, std::max(48, nCaption + 15));
    EXPECT_EQ(info.ptMinTrackSize.y, nCaption + 16 + 8);

    mini.SizeToBar();
    CRect rectWnd;
    mini.GetWindowRect(rectWnd);
    EXPECT_EQ(rectWnd, CRect(100, 100, 208, 100 + 26 + 8 + nCaption));
}

TEST_F(MiniFrameTest, MaximizeCoversTheWorkAreaWithoutBorderAndRestores)
{
    TestBar bar;
    Host(bar);
    CRect rectWork;
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &rectWork, 0); // one monitor under Xvfb
    mini.Maximize();
    EXPECT_TRUE(mini.IsMaximized());
    EXPECT_EQ(mini.GetRestoreRect(), CRect(100, 100, 300, 250));
    CRect rectWnd;
    mini.GetWindowRect(rectWnd);
    EXPECT_EQ(rectWnd, rectWork);
    CRect rectBorder;
    mini.GetBorderSize(rectBorder);
    EXPECT_EQ(rectBorder, CRect(0, 0, 0, 0));

    mini.RestoreFromMaximized();
    EXPECT_FALSE(mini.IsMaximized());
    EXPECT_NE(mini.FindCaptionButton(26), nullptr);
    mini.GetWindowRect(rectWnd);
    EXPECT_EQ(rectWnd, CRect(100, 100, 300, 250));
    EXPECT_TRUE(mini.GetRestoreRect().IsRectEmpty());
}

TEST_F(MiniFrameTest, RollsUpToItsCaptionWhileTheCursorIsAwayUnlessPinned)
{
    TestBar bar;
    bar.SetControlBarStyle(CQVTPBaseControlBar::BarCanFloat | CQVTPBaseControlBar::BarCanClose |
                           CQVTPMiniFrameWnd::BarRollUp);
    Host(bar);
    EXPECT_TRUE(mini.IsRollUpTimerRunning());
    EXPECT_NE(mini.FindCaptionButton(9), nullptr); // the pin came with it
    const int nCaption = mini.GetCaptionHeight();

    qvtp_test::ScriptedInput input;
    input.m_pt = CPoint(600, 600);
    mini.SetPinned(TRUE);
    mini.SendMessage(WM_TIMER, CQVTPMiniFrameWnd::RollUpTimerId);
    EXPECT_FALSE(mini.IsRolledUp());

    mini.SetPinned(FALSE);
    mini.SendMessage(WM_TIMER, CQVTPMiniFrameWnd::RollUpTimerId);
    EXPECT_TRUE(mini.IsRolledUp());
    CRect rectWnd;
    mini.GetWindowRect(rectWnd);
    EXPECT_EQ(rectWnd, CRect(100, 100, 300, 100 + nCaption + 8));

    // Back over the frame: the height returns (the frame must be on screen to be found).
    mini.ShowWindow(SW_SHOWNA);
    input.m_pt = CPoint(150, 102);
    mini.SendMessage(WM_TIMER, CQVTPMiniFrameWnd::RollUpTimerId);
    EXPECT_FALSE(mini.IsRolledUp());
    mini.GetWindowRect(rectWnd);
    EXPECT_EQ(rectWnd, CRect(100, 100, 300, 250));

    // The bar leaving ends the rolling.
    bar.SetControlBarStyle(CQVTPBaseControlBar::BarCanFloat);
    mini.KillRollUpTimer();
    EXPECT_FALSE(mini.IsRollUpTimerRunning());
    EXPECT_EQ(mini.FindCaptionButton(9), nullptr);
}

} // namespace

#include "QVTPDockManager.h"
#include "QVTPFrameWnd.h"

namespace {

class CountedMiniFrame : public CQVTPMiniFrameWnd
{
public:
    CountedMiniFrame() { ++s_nLive; }
    ~CountedMiniFrame() override { --s_nLive; }
    static int s_nLive;
};
int CountedMiniFrame::s_nLive = 0;

// A refused creation leaves no window, so the caller's delete is the only one; a frame that
// was made frees itself with its window, once, and leaves its dock manager's list.
TEST(MiniFrameCreation, RefusalLeavesNoWindowAndAMadeFrameIsDeletedOnce)
{
    const CString strClass = qvtp_test::PlainWindowClass();
    CWnd plainParent;
    ASSERT_TRUE(plainParent.CreateEx(0, strClass, _T("plain"), WS_POPUP, 0, 0, 100, 100, NULL, NULL));
    CFrameWnd* pFrameWithoutManager = new CFrameWnd;
    ASSERT_TRUE(pFrameWithoutManager->CreateEx(0, strClass, _T("frame"), WS_POPUP, 0, 0, 100, 100, NULL, NULL));
    CQVTPFrameWnd* pFrame = new CQVTPFrameWnd;
    ASSERT_TRUE(pFrame->CreateEx(0, strClass, _T("toolkit frame"), WS_POPUP, 0, 0, 300, 300, NULL, NULL));

    struct
    {
        const char* name;
        CWnd* parent;
    } refusals[] = {{"parent not a frame", &plainParent}, {"frame without a dock manager", pFrameWithoutManager}};
    for (const auto& r : refusals)
    {
        SCOPED_TRACE(r.name);
        CountedMiniFrame* pMini = new CountedMiniFrame;
        EXPECT_FALSE(pMini->CreateEx(0, _T("x"), WS_POPUP, CRect(10, 10, 110, 60), r.parent));
        EXPECT_EQ(pMini->m_hWnd, nullptr);
        delete pMini; // the caller's, and the only one
        EXPECT_EQ(CountedMiniFrame::s_nLive, 0);
    }

    CountedMiniFrame* pMini = new CountedMiniFrame;
    ASSERT_TRUE(pMini->CreateEx(0, _T("floating"), WS_POPUP, CRect(10, 10, 110, 60), pFrame));
    EXPECT_EQ(pMini->GetStyle() & WS_POPUP, static_cast<DWORD>(WS_POPUP));
    EXPECT_EQ(pMini->m_hDockSite, pFrame->m_hWnd);
    CQVTPDockManager& manager = pFrame->m_dockManager;
    EXPECT_NE(manager.GetMiniFrames().Find(pMini), nullptr);
    pMini->DestroyWindow();
    EXPECT_EQ(CountedMiniFrame::s_nLive, 0);
    EXPECT_TRUE(manager.GetMiniFrames().IsEmpty());

    pFrame->DestroyWindow(); // frames free themselves
    pFrameWithoutManager->DestroyWindow();
    plainParent.DestroyWindow();
}

} // namespace

namespace {

// The owner frame tells its floating frames its state with WM_FLOATSTATUS; activation is
// sent directly (no window manager under the test display).
TEST_F(MiniFrameTest, FloatStatusShowsEnablesAndResyncsTheCaption)
{
    TestBar bar;
    Host(bar);
    EXPECT_EQ(mini.GetStyle() & MFS_SYNCACTIVE, static_cast<DWORD>(MFS_SYNCACTIVE));
    EXPECT_EQ(mini.SendMessage(WM_FLOATSTATUS, FS_SYNCACTIVE), 1);

    mini.SendMessage(WM_FLOATSTATUS, FS_SHOW);
    EXPECT_TRUE(mini.IsWindowVisible());
    mini.SendMessage(WM_FLOATSTATUS, FS_HIDE | FS_DISABLE);
    EXPECT_FALSE(mini.IsWindowVisible());
    EXPECT_FALSE(mini.IsWindowEnabled());
    mini.SendMessage(WM_FLOATSTATUS, FS_ENABLE);
    EXPECT_TRUE(mini.IsWindowEnabled());

    // While synchronised, the system's activation changes nothing.
    mini.m_bActive = TRUE;
    EXPECT_EQ(mini.SendMessage(WM_NCACTIVATE, FALSE), 1);
    EXPECT_TRUE(mini.m_bActive);
    // The owner's word makes the frame read its state from the focus, which is elsewhere.
    mini.SendMessage(WM_FLOATSTATUS, FS_ACTIVATE);
    EXPECT_FALSE(mini.m_bActive);
    EXPECT_EQ(mini.GetStyle() & MFS_SYNCACTIVE, static_cast<DWORD>(MFS_SYNCACTIVE)); // back again

    mini.ModifyStyle(MFS_SYNCACTIVE, 0);
    EXPECT_EQ(mini.SendMessage(WM_FLOATSTATUS, FS_SYNCACTIVE), 0);
}

} // namespace

namespace {

// Mouse messages as the system would send them (screen point for non-client moves, client
// point for buttons, which the frame gets while it has the capture).
LPARAM ClientPoint(CWnd& wnd, CPoint ptScreen)
{
    wnd.ScreenToClient(&ptScreen);
    return MAKELPARAM(static_cast<WORD>(ptScreen.x), static_cast<WORD>(ptScreen.y));
}

TEST_F(MiniFrameTest, CaptionButtonsTrackPressAndAct)
{
    TestBar bar;
    Host(bar);
    mini.SetCaptionButtonFlags(CQVTPMiniFrameWnd::CaptionClose | CQVTPMiniFrameWnd::CaptionPin);
    CRect rectWnd;
    mini.GetWindowRect(rectWnd);
    const CPoint ptPin = (mini.FindCaptionButton(9)->GetRect() + rectWnd.TopLeft()).CenterPoint();
    const CPoint ptClose = (mini.FindCaptionButton(20)->GetRect() + rectWnd.TopLeft()).CenterPoint();

    // Hot under the mouse, and no longer when it leaves.
    mini.SendMessage(WM_NCMOUSEMOVE, HTCAPTION, MAKELPARAM(ptPin.x, ptPin.y));
    EXPECT_EQ(mini.GetHotButton(), 9u);
    EXPECT_TRUE(mini.FindCaptionButton(9)->m_bFocused);
    mini.SendMessage(WM_NCMOUSEMOVE, HTCAPTION, MAKELPARAM(150, 120));
    EXPECT_EQ(mini.GetHotButton(), 0u);
    EXPECT_FALSE(mini.FindCaptionButton(9)->m_bFocused);

    // Pressed and released over the pin: it toggles.
    mini.SendMessage(WM_NCMOUSEMOVE, HTCAPTION, MAKELPARAM(ptPin.x, ptPin.y));
    mini.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, ClientPoint(mini, ptPin));
    EXPECT_EQ(mini.GetPressedButton(), 9u);
    EXPECT_TRUE(mini.FindCaptionButton(9)->m_bPushed);
    mini.SendMessage(WM_LBUTTONUP, 0, ClientPoint(mini, ptPin));
    EXPECT_TRUE(mini.IsPinned());
    EXPECT_FALSE(mini.FindCaptionButton(9)->m_bPushed);
    EXPECT_EQ(mini.GetPressedButton(), 0u);

    // Released elsewhere: nothing happens.
    mini.SendMessage(WM_NCMOUSEMOVE, HTCAPTION, MAKELPARAM(ptPin.x, ptPin.y));
    mini.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, ClientPoint(mini, ptPin));
    mini.SendMessage(WM_LBUTTONUP, 0, ClientPoint(mini, CPoint(150, 200)));
    EXPECT_TRUE(mini.IsPinned());

    // Close hides the frame and its bar; the window stays.
    mini.ShowWindow(SW_SHOWNA);
    bar.ShowWindow(SW_SHOWNA);
    mini.SendMessage(WM_NCMOUSEMOVE, HTCAPTION, MAKELPARAM(ptClose.x, ptClose.y));
    mini.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, ClientPoint(mini, ptClose));
    mini.SendMessage(WM_LBUTTONUP, 0, ClientPoint(mini, ptClose));
    EXPECT_TRUE(::IsWindow(mini.m_hWnd));
    EXPECT_FALSE(mini.IsWindowVisible());
    EXPECT_FALSE(bar.GetStyle() & WS_VISIBLE);
    EXPECT_EQ(::GetCapture(), nullptr);
}

} // namespace
