// The owner-drawn caption of toolkit frames under a theme that draws the frame (VS2012), and
// the full-screen record: caption buttons by style, their places, the non-client size, hit
// codes, pressing and releasing a button, the window menu of a right click, the full-screen
// size limits and the way back.
#include "frames_fixture.h"

#include <algorithm>
#include <atomic>

#include "QVTPCaptionButton.h"
#include "QVTPMenuBar.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPVisualManagerVS2012.h"
#include "QVTPWorkspace.h"
#include "scene_input.h"

using namespace qvtp_frames_test;

namespace
{
// Frames under the VS2012 theme (installed after the application, which installs its own);
// the base theme again afterwards.
class CaptionTest : public FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        CQVTPVisualManagerVS2012::SetStyle(0);
        CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManagerVS2012));
    }
    void TearDown() override
    {
        FrameTest::TearDown();
        CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManager));
    }
    // A hidden frame made while the theme is on, so it starts with the owner-drawn caption.
    CQVTPFrameWnd* NewFrame(DWORD dwStyle, const CRect& rect = CRect(20, 20, 520, 320))
    {
        CQVTPFrameWnd* pFrame = new CQVTPFrameWnd;
        if (!pFrame->Create(NULL, _T("Caption test"), dwStyle, rect))
            return NULL;
        return pFrame;
    }
    static std::vector<UINT> Hits(const CQVTPFrameImpl& impl)
    {
        std::vector<UINT> hits;
        for (POSITION pos = impl.GetCaptionButtons().GetHeadPosition(); pos != NULL;)
            hits.push_back(static_cast<CQVTPCaptionButton*>(impl.GetCaptionButtons().GetNext(pos))->GetHit());
        return hits;
    }
    static CRect ButtonRect(const CQVTPFrameImpl& impl, UINT nHit)
    {
        CQVTPCaptionButton* pButton = impl.FindCaptionButton(nHit);
        return pButton != NULL ? pButton->GetRect() : CRect();
    }
    // A window point as screen and client coordinates of the frame.
    static CPoint WindowToScreen(CWnd* pFrame, CPoint pt)
    {
        CRect rectWindow;
        pFrame->GetWindowRect(rectWindow);
        return pt + rectWindow.TopLeft();
    }
    static LPARAM ClientLParam(CWnd* pFrame, CPoint ptWindow)
    {
        CPoint pt = WindowToScreen(pFrame, ptWindow);
        pFrame->ScreenToClient(&pt);
        return MAKELPARAM(static_cast<short>(pt.x), static_cast<short>(pt.y));
    }
    static UINT PostedSysCommand(CWnd* pFrame)
    {
        MSG msg;
        if (::PeekMessage(&msg, pFrame->GetSafeHwnd(), WM_SYSCOMMAND, WM_SYSCOMMAND, PM_REMOVE))
            return static_cast<UINT>(msg.wParam);
        return 0;
    }
};

const int kBorder = 3; // the border the VS2012 look draws around a frame
} // namespace

// Close, maximise and minimise as the style offers them, from the right edge of the caption
// leftwards, each as wide as the theme's button, centred in the caption.
TEST_F(CaptionTest, CaptionButtonsFollowTheStyleAndSitAtTheRightEdge)
{
    const struct
    {
        const char* what;
        DWORD dwStyle;
        std::vector<UINT> hits;
    } cases[] = {
        {"overlapped window", WS_OVERLAPPEDWINDOW, {19, 26, 27}},
        {"no maximise or minimise box", WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, {19}},
        {"no system menu", WS_CAPTION | WS_THICKFRAME | WS_MAXIMIZEBOX, {}},
    };
    const int cyCaption = ::GetSystemMetrics(SM_CYCAPTION);
    const CSize sizeButton(::GetSystemMetrics(SM_CXMENUSIZE) + 8,
                           std::min(::GetSystemMetrics(SM_CYMENUSIZE), cyCaption - 2));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CQVTPFrameWnd* pFrame = NewFrame(c.dwStyle);
        ASSERT_TRUE(pFrame != NULL);
        const CQVTPFrameImpl& impl = pFrame->m_Impl;
        ASSERT_TRUE(impl.IsOwnerDrawCaption());
        EXPECT_EQ(Hits(impl), c.hits);
        // A 500 x 300 frame: the caption runs inside the 3-pixel border.
        EXPECT_EQ(impl.GetCaptionRect(), CRect(kBorder, kBorder, 500 - kBorder, kBorder + cyCaption));
        const int top = kBorder + (cyCaption - sizeButton.cy) / 2;
        int right = 500 - kBorder;
        for (UINT nHit : c.hits)
        {
            EXPECT_EQ(ButtonRect(impl, nHit), CRect(right - sizeButton.cx, top, right, top + sizeButton.cy)) << nHit;
            right -= sizeButton.cx;
        }
        pFrame->DestroyWindow();
    }
}

// The frame reserves the caption and a 3-pixel border itself; the system's border style is
// gone, and comes back with the base theme.
TEST_F(CaptionTest, NonClientAreaIsTheCaptionAndAThinBorder)
{
    CQVTPFrameWnd* pFrame = NewFrame(WS_OVERLAPPEDWINDOW);
    ASSERT_TRUE(pFrame != NULL);
    EXPECT_EQ(pFrame->GetStyle() & WS_BORDER, 0u);
    CRect rectClient;
    pFrame->GetClientRect(rectClient);
    const int cyCaption = ::GetSystemMetrics(SM_CYCAPTION);
    EXPECT_EQ(rectClient.Size(), CSize(500 - 2 * kBorder, 300 - 2 * kBorder - cyCaption));
    CPoint ptOrigin(0, 0);
    pFrame->ClientToScreen(&ptOrigin);
    EXPECT_EQ(ptOrigin, CPoint(20 + kBorder, 20 + kBorder + cyCaption));

    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManager));
    pFrame->SendMessage(QVTM_CHANGEVISUALMANAGER);
    EXPECT_FALSE(pFrame->m_Impl.IsOwnerDrawCaption());
    EXPECT_NE(pFrame->GetStyle() & WS_BORDER, 0u);
    // The system's frame again: what the style asks of the system.
    CRect rectExpected(0, 0, 500, 300);
    pFrame->GetClientRect(rectClient);
    CRect rectAdjust(0, 0, 0, 0);
    ::AdjustWindowRectEx(&rectAdjust, pFrame->GetStyle(), FALSE, pFrame->GetExStyle());
    EXPECT_EQ(rectClient.Size(), CSize(500 - rectAdjust.Width(), 300 - rectAdjust.Height()));
    pFrame->DestroyWindow();
}

// Hit codes in window coordinates of a 500 x 300 frame: the buttons answer their own codes
// (never the system's HTCLOSE), the icon area HTSYSMENU, the rest of the caption HTCAPTION.
TEST_F(CaptionTest, HitTestAnswersTheCaptionButtonsCodes)
{
    CQVTPFrameWnd* pFrame = NewFrame(WS_OVERLAPPEDWINDOW);
    ASSERT_TRUE(pFrame != NULL);
    CQVTPFrameImpl& impl = pFrame->m_Impl;
    const int cyCaption = ::GetSystemMetrics(SM_CYCAPTION);
    const int cxButton = ::GetSystemMetrics(SM_CXMENUSIZE) + 8;
    const int yMiddle = kBorder + cyCaption / 2;
    const int xRight = 500 - kBorder;
    const struct
    {
        const char* what;
        CPoint pt;
        UINT hit;
    } cases[] = {
        {"close", {xRight - cxButton / 2, yMiddle}, 19},
        {"maximise", {xRight - cxButton - cxButton / 2, yMiddle}, 26},
        {"minimise", {xRight - 2 * cxButton - cxButton / 2, yMiddle}, 27},
        {"icon", {kBorder + 2, yMiddle}, HTSYSMENU},
        {"caption", {250, yMiddle}, HTCAPTION},
        {"client area", {250, 150}, 0},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(impl.OnNcHitTest(WindowToScreen(pFrame, c.pt)), c.hit) << c.what;
        if (c.hit != 0)
        {
            const CPoint ptScreen = WindowToScreen(pFrame, c.pt);
            EXPECT_EQ(static_cast<UINT>(pFrame->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptScreen.x, ptScreen.y))),
                      c.hit)
                << c.what;
        }
    }
    pFrame->DestroyWindow();
}

// A button sends its command only when the mouse is released over the button it pressed.
TEST_F(CaptionTest, ReleasingOverThePressedButtonSendsItsCommand)
{
    CQVTPFrameWnd* pFrame = NewFrame(WS_OVERLAPPEDWINDOW);
    ASSERT_TRUE(pFrame != NULL);
    CQVTPFrameImpl& impl = pFrame->m_Impl;
    const CPoint ptMax = ButtonRect(impl, 26).CenterPoint();
    const CPoint ptClose = ButtonRect(impl, 19).CenterPoint();
    const CPoint ptCaption(200, ptMax.y);

    // Pressed, moved off, released elsewhere: nothing.
    pFrame->SendMessage(WM_MOUSEMOVE, 0, ClientLParam(pFrame, ptMax));
    EXPECT_EQ(impl.m_nHotSysButton, 26u);
    EXPECT_EQ(::GetCapture(), pFrame->GetSafeHwnd());
    pFrame->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, ClientLParam(pFrame, ptMax));
    EXPECT_EQ(impl.m_nHitSysButton, 26u);
    EXPECT_TRUE(impl.FindCaptionButton(26)->m_bPushed);
    pFrame->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, ClientLParam(pFrame, ptCaption));
    EXPECT_EQ(impl.m_nHotSysButton, 0u);
    pFrame->SendMessage(WM_LBUTTONUP, 0, ClientLParam(pFrame, ptCaption));
    EXPECT_EQ(PostedSysCommand(pFrame), 0u);
    EXPECT_EQ(impl.m_nHitSysButton, 0u);
    EXPECT_FALSE(impl.FindCaptionButton(26)->m_bPushed);
    EXPECT_NE(::GetCapture(), pFrame->GetSafeHwnd());

    // Pressed and released over the same button: its command.
    const struct
    {
        const char* what;
        CPoint pt;
        UINT command;
    } cases[] = {{"maximise", ptMax, SC_MAXIMIZE}, {"close", ptClose, SC_CLOSE}};
    for (const auto& c : cases)
    {
        pFrame->SendMessage(WM_MOUSEMOVE, 0, ClientLParam(pFrame, c.pt));
        pFrame->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, ClientLParam(pFrame, c.pt));
        pFrame->SendMessage(WM_LBUTTONUP, 0, ClientLParam(pFrame, c.pt));
        EXPECT_EQ(PostedSysCommand(pFrame), c.command) << c.what;
        EXPECT_EQ(impl.m_nHotSysButton, 0u) << c.what;
    }
    pFrame->DestroyWindow();
}

// Under a theme that leaves the frame to the system every operation answers 0 and the frame
// gets no caption buttons.
TEST_F(CaptionTest, TheSystemsFrameIsLeftAloneUnderTheBaseTheme)
{
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManager));
    CQVTPFrameWnd* pFrame = NewFrame(WS_OVERLAPPEDWINDOW);
    ASSERT_TRUE(pFrame != NULL);
    CQVTPFrameImpl& impl = pFrame->m_Impl;
    EXPECT_FALSE(impl.IsOwnerDrawCaption());
    EXPECT_TRUE(impl.GetCaptionButtons().IsEmpty());
    CRect rectWindow;
    pFrame->GetWindowRect(rectWindow);
    EXPECT_EQ(impl.OnNcHitTest(rectWindow.TopLeft() + CPoint(250, 10)), 0u);
    NCCALCSIZE_PARAMS params = {};
    params.rgrc[0] = CRect(0, 0, 500, 300);
    EXPECT_FALSE(impl.OnNcCalcSize(TRUE, &params));
    EXPECT_EQ(CRect(params.rgrc[0]), CRect(0, 0, 500, 300));
    EXPECT_FALSE(impl.OnNcPaint());
    EXPECT_NE(pFrame->GetStyle() & WS_BORDER, 0u);
    pFrame->DestroyWindow();
}

namespace
{
// The frame's caption as it stands in the window's own pixels.
std::vector<COLORREF> CaptionPixels(CWnd* pFrame, const CRect& rectCaption)
{
    std::vector<COLORREF> pixels;
    HDC hdc = ::GetWindowDC(pFrame->GetSafeHwnd());
    for (int y = rectCaption.top; y < rectCaption.bottom; y++)
        for (int x = rectCaption.left; x < rectCaption.right; x++)
            pixels.push_back(::GetPixel(hdc, x, y));
    ::ReleaseDC(pFrame->GetSafeHwnd(), hdc);
    return pixels;
}

int DifferentPixels(const std::vector<COLORREF>& a, const std::vector<COLORREF>& b)
{
    int nCount = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); i++)
        nCount += a[i] != b[i];
    return nCount;
}
} // namespace

// A new document name reaches the title through the idle update; the theme's caption, which
// the system no longer paints, shows it at once: the caption's pixels are those a full repaint
// of the frame gives.
TEST_F(CaptionTest, ANewDocumentTitleIsPaintedIntoTheThemesCaption)
{
    CQVTPFrameWnd* pFrame = NewFrame(WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE);
    ASSERT_TRUE(pFrame != NULL);
    pFrame->SetTitle(_T("Mill"));
    pFrame->SetWindowText(_T("Mill"));
    pFrame->ShowWindow(SW_SHOWNOACTIVATE);
    pFrame->RedrawWindow(NULL, NULL, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    const CRect rectCaption = pFrame->m_Impl.GetCaptionRect();
    ASSERT_FALSE(rectCaption.IsRectEmpty());
    const std::vector<COLORREF> before = CaptionPixels(pFrame, rectCaption);

    // What a document's new name does: the title is marked and the idle update writes it.
    pFrame->SetTitle(_T("Mill WWW - stand 4 roll gap"));
    pFrame->DelayUpdateFrameTitle();
    pFrame->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    CString strText;
    pFrame->GetWindowText(strText);
    ASSERT_STREQ(strText, _T("Mill WWW - stand 4 roll gap"));
    const std::vector<COLORREF> shown = CaptionPixels(pFrame, rectCaption);

    pFrame->RedrawWindow(NULL, NULL, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    const std::vector<COLORREF> repainted = CaptionPixels(pFrame, rectCaption);
    EXPECT_GT(DifferentPixels(repainted, before), 0) << "the caption shows its title";
    EXPECT_EQ(DifferentPixels(shown, repainted), 0) << "the caption still shows the old title";
    pFrame->DestroyWindow();
}

// With the system's border gone, the frame answers its maximised place itself: maximised, it
// covers the work area exactly, neither reaching past the screen's edges nor over a task bar.
TEST_F(CaptionTest, AMaximisedFrameCoversTheWorkArea)
{
    CQVTPFrameWnd* pFrame = NewFrame(WS_OVERLAPPEDWINDOW);
    ASSERT_TRUE(pFrame != NULL);
    ASSERT_EQ(pFrame->GetStyle() & WS_BORDER, 0u);
    pFrame->ShowWindow(SW_SHOWMAXIMIZED);
    ASSERT_TRUE(pFrame->IsZoomed());
    CRect rectWindow;
    pFrame->GetWindowRect(rectWindow);
    EXPECT_EQ(rectWindow, WorkArea());
    pFrame->DestroyWindow();
}

// A right click on the caption the theme draws opens the window menu, as the system's caption
// does: on the caption of a normal frame with Restore greyed and Maximize offered, on the icon
// of a maximised frame the other way round; Escape leaves the frame as it was, Restore chosen
// by its key restores it.
TEST_F(CaptionTest, ARightClickOnTheCaptionOpensTheWindowMenu)
{
    CQVTPFrameWnd* pFrame = NewFrame(WS_OVERLAPPEDWINDOW, CRect(60, 60, 560, 360));
    ASSERT_TRUE(pFrame != NULL);
    ASSERT_TRUE(pFrame->m_Impl.IsOwnerDrawCaption());
    pFrame->ShowWindow(SW_SHOWNORMAL);
    scene::Activate(pFrame);
    const HMENU hSysMenu = ::GetSystemMenu(pFrame->GetSafeHwnd(), FALSE);
    ASSERT_TRUE(hSysMenu != NULL);
    const int yMiddle = ::GetSystemMetrics(SM_CYCAPTION) / 2;

    const struct
    {
        const char* what;
        BOOL bMaximised;
        CPoint ptWindow; // from the caption's top left corner
        UINT nHit;
        WORD vkKey;      // typed in the menu
        BOOL bGreyRestore, bGreyMaximize;
        BOOL bZoomedAfter;
    } cases[] = {
        {"caption of a normal frame", FALSE, {200, yMiddle}, HTCAPTION, VK_ESCAPE, TRUE, FALSE, FALSE},
        {"icon of a maximised frame", TRUE, {2, yMiddle}, HTSYSMENU, 'R', FALSE, TRUE, FALSE},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        pFrame->ShowWindow(c.bMaximised ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
        scene::Input::WaitIdle();
        ASSERT_EQ(pFrame->IsZoomed(), c.bMaximised);
        // The point on the screen, checked against the frame's own hit test first.
        const CPoint pt = WindowToScreen(pFrame, pFrame->m_Impl.GetCaptionRect().TopLeft() + c.ptWindow);
        ASSERT_EQ(pFrame->m_Impl.OnNcHitTest(pt), c.nHit);

        std::atomic<bool> bShown(false);
        std::atomic<UINT> nRestore(0), nMaximize(0);
        const auto menuShown = [&]() -> BOOL {
            const HWND hMenu = ::FindWindow(_T("#32768"), NULL);
            if (hMenu == NULL || !::IsWindowVisible(hMenu))
                return FALSE;
            nRestore = ::GetMenuState(hSysMenu, SC_RESTORE, MF_BYCOMMAND);
            nMaximize = ::GetMenuState(hSysMenu, SC_MAXIMIZE, MF_BYCOMMAND);
            bShown = true;
            return TRUE;
        };
        scene::Input::RightClickMenu(pt, menuShown, {{c.vkKey}});
        ASSERT_TRUE(bShown) << "no window menu";
        EXPECT_EQ((nRestore & MF_GRAYED) != 0, c.bGreyRestore != FALSE);
        EXPECT_EQ((nMaximize & MF_GRAYED) != 0, c.bGreyMaximize != FALSE);
        EXPECT_TRUE(scene::Input::WaitFor([&] {
            const HWND hMenu = ::FindWindow(_T("#32768"), NULL);
            return hMenu == NULL || !::IsWindowVisible(hMenu);
        }));
        EXPECT_TRUE(scene::Input::WaitFor([&] { return pFrame->IsZoomed() == c.bZoomedAfter; }));
    }
    pFrame->DestroyWindow();
}

// ---- the MDI child's caption --------------------------------------------------------------------

// A document window in plain MDI carries the theme's caption inside the system's border: its
// buttons from the style at the right end, their codes from the child's own hit test (to the
// pixel), and a click on close posting SC_CLOSE. Under MDI tabs, and maximised, the child's
// hit test is the system's again.
TEST_F(CaptionTest, AnMDIChildCarriesTheThemesCaptionInPlainMDI)
{
    CQVTPMDIFrameWnd* pMDI = new CQVTPMDIFrameWnd;
    ASSERT_TRUE(pMDI->Create(NULL, _T("MDI caption"), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CRect(0, 0, 700, 500)));
    CQVTPMDIChildWnd* pChild = new CQVTPMDIChildWnd;
    ASSERT_TRUE(pChild->Create(NULL, _T("Document"), WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                               CRect(20, 20, 320, 220), pMDI));
    CQVTPFrameImpl& impl = pChild->m_Impl;
    ASSERT_TRUE(impl.IsOwnerDrawCaption());
    EXPECT_EQ(Hits(impl), std::vector<UINT>({19, 26, 27}));

    // The system keeps the child's frame: its border is half of what it adds to the width.
    CRect rectWindow, rectClient;
    pChild->GetWindowRect(rectWindow);
    pChild->GetClientRect(rectClient);
    ASSERT_EQ(rectWindow.Size(), CSize(300, 200));
    const int border = (rectWindow.Width() - rectClient.Width()) / 2;
    const int cyCaption = ::GetSystemMetrics(SM_CYCAPTION);
    EXPECT_EQ(rectWindow.Height() - rectClient.Height(), 2 * border + cyCaption);
    EXPECT_EQ(impl.GetCaptionRect(), CRect(border, border, 300 - border, border + cyCaption));
    const CSize sizeButton(::GetSystemMetrics(SM_CXMENUSIZE) + 8,
                           std::min(::GetSystemMetrics(SM_CYMENUSIZE), cyCaption - 2));
    const int top = border + (cyCaption - sizeButton.cy) / 2;
    const int right = 300 - border;
    EXPECT_EQ(ButtonRect(impl, 19), CRect(right - sizeButton.cx, top, right, top + sizeButton.cy));

    const int yMiddle = top + sizeButton.cy / 2;
    const struct
    {
        const char* what;
        CPoint pt; // window coordinates
        UINT hit;
    } cases[] = {
        {"close, last pixel", {right - 1, yMiddle}, 19},
        {"close, first pixel", {right - sizeButton.cx, yMiddle}, 19},
        {"maximise, last pixel", {right - sizeButton.cx - 1, yMiddle}, 26},
        {"minimise", {right - 2 * sizeButton.cx - sizeButton.cx / 2, yMiddle}, 27},
        {"caption", {100, yMiddle}, HTCAPTION},
    };
    auto hitAt = [&](CPoint ptWindow) {
        const CPoint pt = WindowToScreen(pChild, ptWindow);
        return static_cast<UINT>(pChild->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y)));
    };
    for (const auto& c : cases)
        EXPECT_EQ(hitAt(c.pt), c.hit) << c.what;

    const CPoint ptClose = ButtonRect(impl, 19).CenterPoint();
    pChild->SendMessage(WM_MOUSEMOVE, 0, ClientLParam(pChild, ptClose));
    pChild->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, ClientLParam(pChild, ptClose));
    pChild->SendMessage(WM_LBUTTONUP, 0, ClientLParam(pChild, ptClose));
    EXPECT_EQ(PostedSysCommand(pChild), static_cast<UINT>(SC_CLOSE));

    // Maximised, then under MDI tabs: the system answers.
    pMDI->MDIMaximize(pChild);
    EXPECT_NE(hitAt(ptClose), 19u) << "maximised";
    pMDI->MDIRestore(pChild);
    pMDI->EnableMDITabs(TRUE);
    EXPECT_NE(hitAt(ptClose), 19u) << "tabs";
    pMDI->DestroyWindow();
}

// ---- full screen ------------------------------------------------------------------------------

namespace
{
int g_nFullScreenBarsDeleted = 0;
class FullScreenBar : public CQVTPToolBar
{
public:
    ~FullScreenBar() override { ++g_nFullScreenBarsDeleted; }
};
} // namespace

// Only while full screen is on may the frame grow to the full-screen rectangle.
TEST_F(FrameTest, FullScreenWidensTheMaximumSizeOnlyWhileOn)
{
    CQVTPFullScreenImpl& fullScreen = m_pFrame->m_Impl.m_FullScreenMgr;
    fullScreen.m_rectFullScreenWindow = CRect(-4, -30, 1284, 1028);
    for (BOOL bOn : {FALSE, TRUE})
    {
        fullScreen.m_bFullScreen = bOn;
        MINMAXINFO mmi = {};
        mmi.ptMaxSize = CPoint(800, 600);
        mmi.ptMaxTrackSize = CPoint(900, 700);
        fullScreen.OnGetMinMaxInfo(&mmi);
        EXPECT_EQ(CPoint(mmi.ptMaxSize), bOn ? CPoint(1288, 1058) : CPoint(800, 600)) << bOn;
        EXPECT_EQ(CPoint(mmi.ptMaxTrackSize), bOn ? CPoint(1288, 1058) : CPoint(900, 700)) << bOn;
    }
    fullScreen.m_bFullScreen = FALSE;
}

// Leaving full screen: its toolbar is destroyed and deleted, the frame goes back to its
// normal rectangle and the workspace is out of full screen; a record that never entered full
// screen does nothing.
TEST_F(FrameTest, RestoreStateBringsTheFrameBack)
{
    CQVTPFullScreenImpl& fullScreen = m_pFrame->m_Impl.m_FullScreenMgr;
    CRect rectBefore;
    m_pFrame->GetWindowRect(rectBefore);
    fullScreen.m_rectFramePrev = CRect(100, 100, 300, 200);
    fullScreen.RestoreState(m_pFrame);
    CRect rectAfter;
    m_pFrame->GetWindowRect(rectAfter);
    EXPECT_EQ(rectAfter, rectBefore) << "never entered: nothing";

    FullScreenBar* pBar = new FullScreenBar;
    ASSERT_TRUE(pBar->CreateToolBar(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE8F0));
    const HWND hBar = pBar->GetSafeHwnd();
    fullScreen.m_pwndFullScreenBar = pBar;
    fullScreen.m_bFullScreen = TRUE;
    fullScreen.m_uiFullScreenID = 0x8123;
    fullScreen.m_rectFullScreenWindow = CRect(-4, -30, 1284, 1028);
    QVTPGetWorkspace()->m_bFullScreen = TRUE;
    m_pFrame->SetWindowPos(NULL, -4, -30, 1288, 1058, SWP_NOZORDER | SWP_NOACTIVATE);
    g_nFullScreenBarsDeleted = 0;

    fullScreen.RestoreState(m_pFrame);
    EXPECT_EQ(g_nFullScreenBarsDeleted, 1);
    EXPECT_FALSE(::IsWindow(hBar));
    EXPECT_EQ(fullScreen.m_pwndFullScreenBar, nullptr);
    EXPECT_FALSE(fullScreen.IsFullScreen());
    EXPECT_FALSE(QVTPGetWorkspace()->m_bFullScreen);
    m_pFrame->GetWindowRect(rectAfter);
    EXPECT_EQ(rectAfter, CRect(100, 100, 300, 200));
}

// A frame closed in full screen stores its normal placement, not the full-screen one.
TEST_F(FrameTest, ClosingInFullScreenStoresTheNormalPlacement)
{
    CQVTPFullScreenImpl& fullScreen = m_pFrame->m_Impl.m_FullScreenMgr;
    fullScreen.m_bFullScreen = TRUE;
    fullScreen.m_uiFullScreenID = 0x8123;
    fullScreen.m_rectFramePrev = CRect(40, 50, 440, 350);
    fullScreen.m_rectFullScreenWindow = CRect(-4, -30, 1284, 1028);
    m_pFrame->SetWindowPos(NULL, -4, -30, 1288, 1058, SWP_NOZORDER | SWP_NOACTIVATE);
    m_pFrame->m_Impl.OnClose();
    EXPECT_FALSE(fullScreen.IsFullScreen());
    CRect rectNormal;
    int nFlags = 0, nShowCmd = 0;
    ASSERT_TRUE(QVTPGetWorkspace()->ReadMainPlacement(rectNormal, nFlags, nShowCmd));
    EXPECT_EQ(rectNormal, CRect(40, 50, 440, 350));
}

namespace
{
// A menu bar that takes the keyboard whenever it is shown.
class FocusTakingMenuBar : public CQVTPMenuBar
{
public:
    BOOL AllowsFloatToggle() const override { return TRUE; }
};
} // namespace

// Leaving full screen shows a menu bar that was visible before; only a bar that takes the
// keyboard when shown moves the focus to the frame, the others leave it where it was.
TEST_F(FrameTest, LeavingFullScreenFocusesTheFrameOnlyForABarThatAsks)
{
    const struct
    {
        const char* what;
        bool bFocusTaking;
        bool bFrameFocused;
    } cases[] = {{"menu bar", false, false}, {"bar taking the keyboard", true, true}};
    m_pFrame->ShowWindow(SW_SHOW);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CQVTPMenuBar* pMenuBar = c.bFocusTaking ? new FocusTakingMenuBar : new CQVTPMenuBar;
        ASSERT_TRUE(pMenuBar->CreateToolBar(m_pFrame, CQVTPMenuBar::MenuBarStyle & ~WS_VISIBLE,
                                            CQVTPMenuBar::MenuBarId));
        m_pFrame->m_Impl.SetMenuBar(pMenuBar);
        m_pFrame->AddControlBar(pMenuBar);
        CEdit edit;
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20), m_pFrame, 4000));
        edit.SetFocus();
        ASSERT_EQ(::GetFocus(), edit.GetSafeHwnd());

        CQVTPFullScreenImpl& fullScreen = m_pFrame->m_Impl.m_FullScreenMgr;
        fullScreen.m_bFullScreen = TRUE;
        fullScreen.m_uiFullScreenID = 0x8123;
        fullScreen.m_bShowMenu = FALSE; // the menu bar stayed in full screen
        fullScreen.m_bMenuBarWasVisible = TRUE;
        fullScreen.m_rectFramePrev = CRect(10, 10, 610, 410);
        fullScreen.RestoreState(m_pFrame);

        EXPECT_TRUE((pMenuBar->GetStyle() & WS_VISIBLE) != 0);
        EXPECT_EQ(::GetFocus(), c.bFrameFocused ? m_pFrame->GetSafeHwnd() : edit.GetSafeHwnd());
        m_pFrame->m_Impl.SetMenuBar(NULL);
        m_pFrame->m_dockManager.RemoveControlBar(pMenuBar);
        pMenuBar->DestroyWindow();
        delete pMenuBar;
        edit.DestroyWindow();
    }
}
