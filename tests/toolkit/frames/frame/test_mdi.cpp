// The MDI frame, its client area and its children.
#include "frames_fixture.h"

#include "QVTPDockingControlBar.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPRegisteredMessages.h"

using namespace qvtp_frames_test;

namespace
{
class MDITest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = new CQVTPMDIFrameWnd;
        ASSERT_TRUE(m_pFrame->Create(NULL, _T("MDI test"), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                                     CRect(10, 10, 710, 510)));
        AddDockBars(m_pFrame, m_dockBars);
        m_pFrame->RecalcLayout();
    }
    void TearDown() override
    {
        if (::IsWindow(m_pFrame->GetSafeHwnd()))
            m_pFrame->DestroyWindow();
        m_dockBars.clear();
    }
    CQVTPMDIChildWnd* NewChild(DWORD dwStyle, const CRect& rect = CRect(20, 20, 220, 170))
    {
        CQVTPMDIChildWnd* pChild = new CQVTPMDIChildWnd;
        if (!pChild->Create(NULL, _T("Document"), dwStyle, rect, m_pFrame))
            return NULL;
        return pChild;
    }
    CRect ClientInClient(CWnd* pChild)
    {
        CRect rect;
        pChild->GetClientRect(rect);
        pChild->ClientToScreen(rect);
        m_pFrame->m_wndClientArea.ScreenToClient(rect);
        return rect;
    }

    CQVTPMDIFrameWnd* m_pFrame = NULL;
    std::vector<std::unique_ptr<CQVTPDockBar>> m_dockBars;
};
} // namespace

// The frame subclasses the class library's MDI client and places it in the room the bars
// leave: here a 30-pixel toolbar-sized bar docked at the top.
TEST_F(MDITest, ClientAreaTakesTheRoomLeftByTheBars)
{
    ASSERT_EQ(m_pFrame->m_wndClientArea.GetSafeHwnd(), m_pFrame->m_hWndMDIClient);
    CRect rectFrameClient;
    m_pFrame->GetClientRect(rectFrameClient);
    CRect rectClient;
    m_pFrame->m_wndClientArea.GetWindowRect(rectClient);
    m_pFrame->ScreenToClient(rectClient);
    EXPECT_EQ(rectClient, rectFrameClient);

    CQVTPToolBar bar;
    ASSERT_TRUE(bar.CreateToolBar(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP, 501));
    bar.InsertButton(new CQVTPToolbarButton(10, -1, _T("Ten")));
    bar.EnableDocking(CBRS_ALIGN_ANY);
    m_pFrame->DockControlBarToEdge(&bar, 0xE81B, NULL);
    m_pFrame->RecalcLayout();
    CRect rectBar;
    bar.GetWindowRect(rectBar);
    m_pFrame->m_wndClientArea.GetWindowRect(rectClient);
    EXPECT_GT(rectBar.Height(), 0);
    EXPECT_EQ(rectClient.top, rectBar.bottom);
    m_pFrame->ScreenToClient(rectClient);
    EXPECT_EQ(rectClient.bottom, rectFrameClient.bottom);
    bar.DestroyWindow();
}

// A docking pane inside the dock bars takes its room too: the MDI client lies beside it,
// not under it.
TEST_F(MDITest, ClientAreaLiesBesideDockedPanes)
{
    CQVTPDockingControlBar pane;
    ASSERT_TRUE(pane.CreateWithRect(_T("Station"), m_pFrame, CRect(0, 0, 180, 200), TRUE, 101,
                                    WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT));
    pane.DockToFrameWindow(CBRS_ALIGN_LEFT, NULL, 0, NULL, -1, FALSE);
    m_pFrame->RecalcLayout();
    CRect rectPane, rectClient;
    pane.GetWindowRect(rectPane);
    m_pFrame->m_wndClientArea.GetWindowRect(rectClient);
    ASSERT_GT(rectPane.Width(), 0);
    EXPECT_GE(rectClient.left, rectPane.right);
    CRect rectFrameClient;
    m_pFrame->GetClientRect(rectFrameClient);
    m_pFrame->ClientToScreen(rectFrameClient);
    EXPECT_EQ(rectClient.right, rectFrameClient.right);
    pane.DestroyWindow();
}

// A child without a system menu takes the borderless look: its client area lies exactly
// over the MDI client's; a child with one stays where it was asked to be.
TEST_F(MDITest, ChildWithoutSystemMenuCoversTheClientArea)
{
    CRect rectMDI;
    m_pFrame->m_wndClientArea.GetClientRect(rectMDI);

    CQVTPMDIChildWnd* pPlain = NewChild(WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW);
    ASSERT_NE(pPlain, nullptr);
    CRect rectPlain;
    pPlain->GetWindowRect(rectPlain);
    m_pFrame->m_wndClientArea.ScreenToClient(rectPlain);
    EXPECT_EQ(rectPlain, CRect(20, 20, 220, 170));

    CQVTPMDIChildWnd* pBorderless = NewChild(WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_THICKFRAME);
    ASSERT_NE(pBorderless, nullptr);
    EXPECT_EQ(ClientInClient(pBorderless), rectMDI);
    EXPECT_EQ(pBorderless->m_rectOriginal, CRect(20, 20, 220, 170));

    // The system menu back: the child returns to where it was before the look began.
    pBorderless->ModifyStyle(0, WS_SYSMENU);
    CRect rectBack;
    pBorderless->GetWindowRect(rectBack);
    m_pFrame->m_wndClientArea.ScreenToClient(rectBack);
    EXPECT_EQ(rectBack, CRect(20, 20, 220, 170));
}

// Deactivating a child hides the visible mini frames of its own dock manager (here a toolbar
// floating from it); activating it again shows them.
TEST_F(MDITest, ChildActivationShowsAndHidesItsOwnMiniFrames)
{
    CQVTPMDIChildWnd* pFirst = NewChild(WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW);
    ASSERT_NE(pFirst, nullptr);
    CQVTPToolBar bar;
    ASSERT_TRUE(bar.CreateToolBar(pFirst, WS_CHILD | WS_VISIBLE | CBRS_TOP, 601));
    bar.InsertButton(new CQVTPToolbarButton(10, -1, _T("Ten")));
    bar.EnableDocking(CBRS_ALIGN_ANY);
    pFirst->m_dockManager.AddControlBar(&bar);
    ASSERT_TRUE(bar.FloatControlBar(CRect(300, 300, 400, 340), 0, TRUE));
    ASSERT_EQ(pFirst->m_dockManager.GetMiniFrames().GetCount(), 1);
    CWnd* pMini = static_cast<CWnd*>(pFirst->m_dockManager.GetMiniFrames().GetHead());
    ASSERT_TRUE((pMini->GetStyle() & WS_VISIBLE) != 0);

    CQVTPMDIChildWnd* pSecond = NewChild(WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW);
    ASSERT_NE(pSecond, nullptr);
    m_pFrame->MDIActivate(pSecond);
    EXPECT_FALSE((pMini->GetStyle() & WS_VISIBLE) != 0);
    m_pFrame->MDIActivate(pFirst);
    EXPECT_TRUE((pMini->GetStyle() & WS_VISIBLE) != 0);
    // The child's end takes its mini frames with it.
    const HWND hMini = pMini->GetSafeHwnd();
    pFirst->MDIDestroy();
    EXPECT_FALSE(::IsWindow(hMini));
}

// Minimised children keep their distance from the bottom edge when the client area grows.
TEST_F(MDITest, MinimisedChildrenFollowTheBottomEdge)
{
    CQVTPMDIChildWnd* pChild = NewChild(WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW);
    ASSERT_NE(pChild, nullptr);
    pChild->ShowWindow(SW_MINIMIZE);
    CRect rectMDI, rectIcon;
    m_pFrame->m_wndClientArea.GetClientRect(rectMDI);
    pChild->GetWindowRect(rectIcon);
    m_pFrame->m_wndClientArea.ScreenToClient(rectIcon);
    const int nGap = rectMDI.bottom - rectIcon.top;

    m_pFrame->SetWindowPos(NULL, 0, 0, 700, 600, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_pFrame->RecalcLayout();
    m_pFrame->m_wndClientArea.GetClientRect(rectMDI);
    pChild->GetWindowRect(rectIcon);
    m_pFrame->m_wndClientArea.ScreenToClient(rectIcon);
    EXPECT_EQ(rectMDI.bottom - rectIcon.top, nGap);
}

// A right click on the empty client area asks the frame whether the bars menu may show.
TEST_F(MDITest, FramesLetTheBarsMenuShow)
{
    EXPECT_EQ(m_pFrame->SendMessage(QVTTOOLBAR_POPUPMENU, (WPARAM)m_pFrame->GetSafeHwnd(), 0), 1);
}

// Closing a child that shows a pane as tabbed document is left to the pane's component;
// closing the frame while a preview frame is recorded closes only the preview.
TEST_F(MDITest, CloseDuringPreviewClosesOnlyThePreview)
{
    struct PreviewFrame : CFrameWnd
    {
        int nClosed = 0;
        BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pInfo) override
        {
            if (nID == 0xE300 && nCode == CN_COMMAND && pInfo == NULL)
            {
                nClosed++;
                return TRUE;
            }
            return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pInfo);
        }
    };
    PreviewFrame* pPreview = new PreviewFrame;
    ASSERT_TRUE(pPreview->Create(NULL, _T("Preview"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100)));
    m_pFrame->m_pPrintPreviewFrame = pPreview;
    m_pFrame->SendMessage(WM_CLOSE);
    EXPECT_TRUE(::IsWindow(m_pFrame->GetSafeHwnd()));
    EXPECT_EQ(pPreview->nClosed, 1);
    EXPECT_EQ(m_pFrame->m_pPrintPreviewFrame, nullptr);
    EXPECT_FALSE(m_pFrame->m_bClosing);
    pPreview->DestroyWindow();
}

// ---- tab groups along their axis ---------------------------------------------------------------

// Groups keep their shares when the area changes; the last takes the rest. Groups restored
// without sizes, or minimums that would push the last group past the end, share equally.
// Whatever the minimum, no group is left without room.
TEST(TabGroupSizes, KeepTheirSharesAndNeverRunPastTheEnd)
{
    struct Case
    {
        const char* name;
        std::vector<int> sizes;
        int nAvailable;
        std::vector<int> expected;
        int nMinimum = 40;
    } cases[] = {
        {"600/200 into 800", {600, 200}, 800, {600, 200}},
        {"600/200 into 400", {600, 200}, 400, {300, 100}},
        {"thirds into 100 (shares round up)", {100, 100, 100}, 300, {102, 102, 96}},
        {"restored empty", {0, 0, 0}, 300, {100, 100, 100}},
        {"the minimum raises the first", {5, 995}, 1000, {40, 960}},
        {"minimums push the last past the end", {990, 5, 5}, 100, {33, 33, 34}},
        {"one group", {250}, 640, {640}},
        {"no minimum: the first fills all, the last would get nothing", {692, 1}, 692, {346, 346}, 0},
        {"a negative minimum as no minimum", {692, 1}, 692, {346, 346}, -2139062144},
        {"no minimum keeps shares that leave room", {600, 200}, 400, {300, 100}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CQVTPMainClientAreaWnd::DivideGroupSizes(c.sizes, c.nAvailable, c.nMinimum), c.expected) << c.name;
}
