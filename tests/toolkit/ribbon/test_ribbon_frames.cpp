// The frames and the ribbon bar: the frame takes the bar as its own, hides it when it gets
// too small, routes F10 to it, and switches it into print-preview mode.
#include "frames_fixture.h"

#include "QVTPRibbonBar.h"

namespace
{
using qvtp_frames_test::FrameTest;

class RibbonFrameTest : public FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        m_pRibbon = new CQVTPRibbonBar;
        ASSERT_TRUE(m_pRibbon->Create(m_pFrame));
        m_pFrame->AddControlBar(m_pRibbon);
    }
    void TearDown() override
    {
        // The bar's window goes with the frame's; the object is the test's.
        FrameTest::TearDown();
        delete m_pRibbon;
    }
    CQVTPRibbonBar* m_pRibbon = NULL;
};

TEST_F(RibbonFrameTest, FrameSizeHidesAndShowsTheRibbon)
{
    EXPECT_EQ(m_pFrame->m_Impl.m_pRibbonBar, m_pRibbon);
    const struct
    {
        int cx, cy;
        BOOL hidden;
    } sizes[] = {{600, 400, FALSE}, {290, 400, TRUE}, {600, 240, TRUE}, {600, 250, FALSE}};
    for (const auto& s : sizes)
    {
        m_pFrame->SetWindowPos(NULL, 0, 0, s.cx, s.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        EXPECT_EQ((m_pRibbon->GetHideFlags() & CQVTPRibbonBar::HideBySize) != 0, s.hidden) << s.cx << "x" << s.cy;
    }
}

TEST_F(RibbonFrameTest, F10GoesToTheRibbonAndBack)
{
    m_pFrame->ShowWindow(SW_SHOW);
    m_pFrame->SetWindowPos(NULL, 0, 0, 600, 400, SWP_NOMOVE | SWP_NOZORDER);
    m_pRibbon->ShowWindow(SW_SHOW);
    m_pFrame->SetFocus();
    MSG msg = {m_pFrame->GetSafeHwnd(), WM_SYSKEYDOWN, VK_F10, 0, 0, {0, 0}};
    EXPECT_TRUE(m_pFrame->PreTranslateMessage(&msg));
    EXPECT_EQ(CWnd::GetFocus(), m_pRibbon);
    EXPECT_TRUE(m_pFrame->PreTranslateMessage(&msg));
    EXPECT_EQ(CWnd::GetFocus(), m_pFrame);
    // A click outside the ribbon ends keyboard navigation.
    m_pRibbon->ShowKeyTips(NULL, TRUE);
    EXPECT_EQ(m_pRibbon->GetKeyboardNavigationLevel(), 0);
    CRect rectFrame;
    m_pFrame->GetClientRect(rectFrame);
    MSG click = {m_pFrame->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rectFrame.right - 5, rectFrame.bottom - 5), 0, {0, 0}};
    m_pFrame->PreTranslateMessage(&click);
    EXPECT_EQ(m_pRibbon->GetKeyboardNavigationLevel(), -1);
}
} // namespace
