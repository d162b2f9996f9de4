// The multi-pane floating frame: its caption and its panes' captions by what is visible, the
// frame following its panes' visibility, the empty check, and its archive.
#include <gtest/gtest.h>

#include "QVTPBarContainer.h"
#include "QVTPFrameWnd.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPRegisteredMessages.h"
#include "panes_tree_support.h"

namespace {

using namespace panes_test;

void Pump()
{
    MSG msg;
    while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
        ::DispatchMessage(&msg);
}

// A pane that remembers whether it was last told to show its caption.
class CaptionPane : public CQVTPDockingControlBar
{
public:
    void UpdateCaption(BOOL bShow) override
    {
        m_nShown = bShow ? 1 : 0;
        CQVTPDockingControlBar::UpdateCaption(bShow);
    }
    int m_nShown = -1;
};

// A toolkit frame with a multi-pane floating frame holding "Trend" above "Alarms".
class MultiFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        pFrame = new CQVTPFrameWnd;
        ASSERT_TRUE(pFrame->Create(NULL, _T("Station"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400)));
        pMulti = new CQVTPMultiMiniFrameWnd;
        ASSERT_TRUE(pMulti->CreateEx(0, _T(""), WS_POPUP, CRect(100, 100, 300, 400), pFrame));
        hMulti = pMulti->GetSafeHwnd();
        ASSERT_TRUE(trend.CreateWithRect(_T("Trend"), pMulti, CRect(0, 0, 180, 140), TRUE, 301,
                                         WS_CHILD | WS_VISIBLE));
        ASSERT_TRUE(alarms.CreateWithRect(_T("Alarms"), pMulti, CRect(0, 144, 180, 280), TRUE, 302,
                                          WS_CHILD | WS_VISIBLE));
        pMulti->AddControlBar(&trend);
        ASSERT_TRUE(pMulti->GetContainerManager().InsertControlBar(&alarms, &trend, CBRS_ALIGN_BOTTOM));
    }
    void TearDown() override
    {
        if (::IsWindow(hMulti))
            pMulti->DestroyWindow();
        pFrame->DestroyWindow();
    }
    CQVTPFrameWnd* pFrame = NULL;
    CQVTPMultiMiniFrameWnd* pMulti = NULL;
    HWND hMulti = NULL;
    CaptionPane trend, alarms;
};

TEST_F(MultiFrameTest, CaptionsAndVisibilityFollowTheVisiblePanes)
{
    EXPECT_EQ(pMulti->GetControlBarCount(), 2);
    EXPECT_TRUE(pMulti->IsDockablePaneInside());

    // Two visible panes: the application's title, and each pane its own caption.
    trend.m_nShown = alarms.m_nShown = -1;
    pMulti->OnShowControlBar(&trend, TRUE);
    EXPECT_TRUE(pMulti->GetStyle() & WS_VISIBLE);
    CString strTitle;
    pMulti->GetTitleText(strTitle);
    CWinApp* pApp = AfxGetApp();
    EXPECT_EQ(strTitle, CString(pApp != NULL && pApp->m_pszAppName != NULL ? pApp->m_pszAppName : _T("")));
    EXPECT_EQ(trend.m_nShown, 1);
    EXPECT_EQ(alarms.m_nShown, 1);

    // One hidden: the frame's caption names the other, whose own caption goes.
    alarms.ShowWindow(SW_HIDE);
    pMulti->OnShowControlBar(&alarms, FALSE);
    EXPECT_TRUE(pMulti->GetStyle() & WS_VISIBLE);
    pMulti->GetTitleText(strTitle);
    EXPECT_EQ(strTitle, CString(_T("Trend")));
    EXPECT_EQ(trend.m_nShown, 0);

    // The last visible pane hidden hides the frame; showing one shows it without activating.
    trend.ShowWindow(SW_HIDE);
    pMulti->OnShowControlBar(&trend, FALSE);
    EXPECT_FALSE(pMulti->GetStyle() & WS_VISIBLE);
    alarms.ShowWindow(SW_SHOW);
    pMulti->OnShowControlBar(&alarms, TRUE);
    EXPECT_TRUE(pMulti->GetStyle() & WS_VISIBLE);
    EXPECT_NE(::GetActiveWindow(), hMulti);
}

TEST_F(MultiFrameTest, LaysItsTreeOutInTheClientArea)
{
    pMulti->RecalcLayout();
    CRect rectClient;
    pMulti->GetClientRect(rectClient);
    // Inserted below with at most half of the target: the tree fills the client area.
    EXPECT_EQ(WindowPlace(&trend).TopLeft(), CPoint(0, 0));
    EXPECT_EQ(WindowPlace(&alarms).BottomRight(), rectClient.BottomRight());
    EXPECT_EQ(WindowPlace(&trend).Width(), rectClient.Width());
}

// A pane with company in the frame counts as docked: its caption band is a caption (a drag
// by it takes the pane out) and a drag goes on in it. Left alone, it floats.
TEST_F(MultiFrameTest, PanesSharingTheFrameCountAsDockedAPaneAloneFloats)
{
    pMulti->OnShowControlBar(&trend, TRUE);
    pMulti->RecalcLayout();
    const CPoint ptCaption = WindowPlace(&trend).TopLeft() + CSize(40, trend.GetCaptionHeight() / 2);
    CPoint ptScreen = ptCaption;
    pMulti->ClientToScreen(&ptScreen);
    ASSERT_GT(trend.GetCaptionHeight(), 0);
    EXPECT_TRUE(trend.IsDocked());
    EXPECT_TRUE(alarms.IsDocked());
    EXPECT_EQ(trend.HitTest(ptScreen, TRUE), HTCAPTION);

    pMulti->RemoveControlBar(&alarms, TRUE);
    ASSERT_EQ(pMulti->GetControlBarCount(), 1);
    EXPECT_FALSE(trend.IsDocked());
}

TEST_F(MultiFrameTest, TheEmptyCheckDestroysTheFrameOnlyWithoutPanes)
{
    pMulti->RemoveControlBar(&alarms, TRUE);
    EXPECT_EQ(pMulti->GetControlBarCount(), 1);
    EXPECT_EQ(pMulti->m_hEmbeddedBar, trend.GetSafeHwnd());
    pMulti->SendMessage(QVTPMSG_CHECKEMPTYMINIFRAME);
    ASSERT_TRUE(::IsWindow(hMulti));

    // No pane visible: the frame hides but stays.
    trend.ShowWindow(SW_HIDE);
    pMulti->ShowWindow(SW_SHOWNOACTIVATE);
    pMulti->SendMessage(QVTPMSG_CHECKEMPTYMINIFRAME);
    ASSERT_TRUE(::IsWindow(hMulti));
    EXPECT_FALSE(pMulti->GetStyle() & WS_VISIBLE);

    // The last pane leaving: the posted check destroys the frame (which frees itself).
    trend.SetParent(pFrame);
    alarms.SetParent(pFrame);
    pMulti->RemoveControlBar(&trend, TRUE);
    Pump();
    EXPECT_FALSE(::IsWindow(hMulti));
}

TEST_F(MultiFrameTest, ArchiveIsTheBaseRecordThenTheTree)
{
    const std::vector<BYTE> whole = Store([&](CArchive& ar) { pMulti->Serialize(ar); });
    const std::vector<BYTE> base = Store([&](CArchive& ar) { pMulti->CQVTPMiniFrameWnd::Serialize(ar); });
    ASSERT_GT(whole.size(), base.size());
    EXPECT_TRUE(std::equal(base.begin(), base.end(), whole.begin()));
    // The tree follows: root with its sub-container (no bars of its own), then the bar list.
    std::vector<BYTE> tail(whole.begin() + base.size(), whole.end());
    std::vector<BYTE> listed;
    Put(listed, {2, 301, 302});
    ASSERT_GE(tail.size(), listed.size());
    EXPECT_TRUE(std::equal(listed.begin(), listed.end(), tail.end() - listed.size()));
}

} // namespace

namespace {

TEST_F(MultiFrameTest, TheCaptionOfAFrameWithOnePaneHitsThatPane)
{
    CRect rectWnd, rectCaption;
    pMulti->GetWindowRect(rectWnd);
    pMulti->CalcCaptionRect(rectCaption);
    const CPoint ptCaption = rectWnd.TopLeft() + rectCaption.CenterPoint();
    CQVTPBaseControlBar* pBar = &trend;
    // Two visible panes: the frame's caption is no pane's.
    EXPECT_FALSE(pMulti->GetContainerManager().CheckCaptionHit(ptCaption, pBar));
    EXPECT_EQ(pBar, (CQVTPBaseControlBar*)NULL);
    trend.ShowWindow(SW_HIDE);
    EXPECT_TRUE(pMulti->GetContainerManager().CheckCaptionHit(ptCaption, pBar));
    EXPECT_EQ(pBar, &alarms);
    // Below the caption: no hit.
    EXPECT_FALSE(pMulti->GetContainerManager().CheckCaptionHit(ptCaption + CSize(0, rectCaption.Height()), pBar));
}

} // namespace
