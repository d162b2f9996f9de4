// The in-place OLE frames: which one is the active in-place frame, accelerators that run a
// user tool, and the toolbar command hiding the toolkit toolbar.
#include "frames_fixture.h"

#include "QVTPOleFrameWnd.h"
#include "QVTPUserToolsManager.h"

using namespace qvtp_frames_test;

namespace
{
const UINT kToolCmd = 33000;
const UINT kPlainCmd = 33100;

int g_nToolRuns = 0;
class RecordingTool : public CQVTPUserTool
{
    DECLARE_DYNCREATE(RecordingTool)
public:
    BOOL Invoke() override
    {
        ++g_nToolRuns;
        return TRUE;
    }
};
IMPLEMENT_DYNCREATE(RecordingTool, CQVTPUserTool)

// An in-place frame that counts the commands its own routing reaches.
class CountingIPFrame : public CQVTPOleIPFrameWnd
{
public:
    int m_nRouted = 0;

protected:
    afx_msg void OnRoutedCommand(UINT) { ++m_nRouted; }
    void PostNcDestroy() override {}
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CountingIPFrame, CQVTPOleIPFrameWnd)
ON_COMMAND_RANGE(kToolCmd, kPlainCmd, OnRoutedCommand)
END_MESSAGE_MAP()

// In-place frames are children of the container's window: the system itself never
// activates them, the OLE session sends their activation.
BOOL MakeFrame(CFrameWnd& frame, CWnd* pContainer)
{
    return frame.Create(NULL, _T("In place"), WS_CHILD, CRect(0, 0, 300, 200), pContainer);
}
} // namespace

// Each activated in-place frame remembers the one it replaced; the one destroyed last gives
// the place back to that one.
TEST_F(FrameTest, TheActiveInPlaceFrameComesBackWhenTheSecondGoes)
{
    CountingIPFrame first, second;
    ASSERT_TRUE(MakeFrame(first, m_pFrame));
    ASSERT_TRUE(MakeFrame(second, m_pFrame));
    g_pQVTPActiveInPlaceFrame = NULL;
    first.SendMessage(WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_EQ(g_pQVTPActiveInPlaceFrame, &first);
    second.SendMessage(WM_ACTIVATE, WA_CLICKACTIVE, 0);
    EXPECT_EQ(g_pQVTPActiveInPlaceFrame, &second);
    EXPECT_EQ(second.m_hwndPrevInPlaceFrame, first.GetSafeHwnd());
    second.DestroyWindow();
    EXPECT_EQ(g_pQVTPActiveInPlaceFrame, &first);
    // Deactivating a frame that is not the active one changes nothing.
    CountingIPFrame third;
    ASSERT_TRUE(MakeFrame(third, m_pFrame));
    third.SendMessage(WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_EQ(g_pQVTPActiveInPlaceFrame, &first);
    first.SendMessage(WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_EQ(g_pQVTPActiveInPlaceFrame, nullptr);
    third.DestroyWindow();
    first.DestroyWindow();
}

// An accelerator bound to a user tool runs the tool; the frame's routing never sees it. Other
// commands are routed as usual.
TEST_F(FrameTest, AnAcceleratorForAUserToolRunsTheToolOnly)
{
    CQVTPUserToolsManager tools(0, kToolCmd, kToolCmd + 9, RUNTIME_CLASS(RecordingTool));
    ASSERT_NE(tools.CreateNewTool(), nullptr);
    ASSERT_NE(tools.FindTool(kToolCmd), nullptr);
    CountingIPFrame frame;
    ASSERT_TRUE(MakeFrame(frame, m_pFrame));
    g_nToolRuns = 0;
    frame.SendMessage(WM_COMMAND, MAKEWPARAM(kToolCmd, 1), 0);
    EXPECT_EQ(g_nToolRuns, 1);
    EXPECT_EQ(frame.m_nRouted, 0);
    frame.SendMessage(WM_COMMAND, MAKEWPARAM(kPlainCmd, 1), 0);
    EXPECT_EQ(g_nToolRuns, 1);
    EXPECT_EQ(frame.m_nRouted, 1);
    frame.DestroyWindow();
}

// The toolbar command shows and hides the toolkit toolbar of the in-place frame.
TEST_F(FrameTest, TheToolbarCommandHidesTheInPlaceToolbar)
{
    CountingIPFrame frame;
    ASSERT_TRUE(MakeFrame(frame, m_pFrame));
    CQVTPToolBar* pBar = NewToolBar(&frame, 0xE800, {1, 2}, _T("Server"));
    ASSERT_NE(pBar, nullptr);
    frame.AddControlBar(pBar);
    ASSERT_NE(pBar->GetStyle() & WS_VISIBLE, 0u);
    for (BOOL bVisibleAfter : {FALSE, TRUE})
    {
        frame.SendMessage(WM_COMMAND, QVTP_ID_VIEW_TOOLBAR, 0);
        EXPECT_EQ((pBar->GetStyle() & WS_VISIBLE) != 0, bVisibleAfter != FALSE);
    }
    frame.RemoveControlBar(pBar);
    pBar->DestroyWindow();
    delete pBar;
    frame.DestroyWindow();
}
