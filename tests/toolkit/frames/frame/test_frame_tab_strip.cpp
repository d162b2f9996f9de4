// The document tab strip under a user's mouse: the strip's close button closes one document
// a click, and a double click on it is one click, not two.
#include "frames_fixture.h"
#include "mdi_documents.h"

#include "scene_input.h"

using namespace qvtp_frames_test;

TEST_F(FrameTest, ADoubleClickOnTheStripsCloseButtonClosesOneDocument)
{
    CQVTPMDIFrameWnd* pFrame = new CQVTPMDIFrameWnd; // deletes itself with its window
    ASSERT_TRUE(pFrame->Create(NULL, _T("Documents"), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CRect(40, 40, 640, 440)));
    pFrame->EnableMDITabs(TRUE, FALSE, 1, TRUE, 3, FALSE);
    for (LPCTSTR lpszTitle : {_T("Coil 4711"), _T("Coil 4712"), _T("Coil 4713")})
    {
        qvtp_test::DocChild* pChild = new qvtp_test::DocChild;
        ASSERT_TRUE(pChild->Create(NULL, lpszTitle, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 150), pFrame));
    }
    pFrame->m_wndClientArea.UpdateTabs(); // as the documents' first titles do
    pFrame->ShowWindow(SW_SHOWNORMAL);
    pFrame->RecalcLayout();
    scene::Activate(pFrame);
    scene::Input::WaitIdle();

    CQVTPTabWnd& strip = pFrame->m_wndClientArea.m_wndTab;
    ASSERT_EQ(strip.GetTabsNum(), 3);
    const HWND hClose = strip.m_btnClose.GetSafeHwnd();
    ASSERT_TRUE(hClose != NULL && ::IsWindowVisible(hClose) && ::IsWindowEnabled(hClose));
    CRect rectClose;
    ::GetWindowRect(hClose, &rectClose);

    scene::Input::Park();
    scene::Input::Click(rectClose.CenterPoint());
    ASSERT_TRUE(scene::Input::WaitFor([&] { return strip.GetTabsNum() == 2; })) << "a click closes the active document";
    ASSERT_TRUE(::IsWindowVisible(hClose));
    ::GetWindowRect(hClose, &rectClose);

    scene::Input::DoubleClick(rectClose.CenterPoint());
    ASSERT_TRUE(scene::Input::WaitFor([&] { return strip.GetTabsNum() < 2; })) << "the first click closes one";
    scene::Input::WaitIdle();
    EXPECT_EQ(strip.GetTabsNum(), 1) << "the second click of a double click closed another document";
    scene::Input::Park();
    pFrame->DestroyWindow();
}
