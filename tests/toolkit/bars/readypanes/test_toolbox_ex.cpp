// The tasks-pane toolbox: pages as group windows under their titles, and a pick on one
// page clearing the others.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <string>
#include <utility>

#include "QVTPGlobalData.h"
#include "QVTPToolBox.h"
#include "readypanes_support.h"
#include "QVTPVisualManager.h"

namespace
{
class ToolBoxEx : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManager));
        const CString strClass =
            AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
        ASSERT_TRUE(site.CreateEx(0, strClass, _T("Site"), WS_POPUP, 0, 0, 400, 500, NULL, NULL));
    }
    void TearDown() override { site.DestroyWindow(); }
    // An icon-mode page of n tools with 24 x 24 images, 108 pixels wide.
    CQVTPToolBoxPage* MakePage(CQVTPToolBoxEx& box, int nTools)
    {
        CQVTPToolBoxPage* pPage = new CQVTPToolBoxPage;
        EXPECT_TRUE(pPage->Create(_T("Page"), &box, CRect(0, 0, 108, 10), 300,
                                  CQVTPToolBoxPage::ToolBoxPageMode_Images));
        HDC hdcScreen = ::GetDC(NULL);
        HBITMAP hbm = ::CreateCompatibleBitmap(hdcScreen, nTools * 24, 24);
        ::ReleaseDC(NULL, hdcScreen);
        EXPECT_TRUE(pPage->SetImages(hbm, 24));
        ::DeleteObject(hbm);
        for (int i = 0; i < nTools; ++i)
            pPage->AddButton(_T("Tool"), i);
        return pPage;
    }
    CWnd site;
};
} // namespace

TEST_F(ToolBoxEx, PagesHangUnderTheirCaptionsAndAPickClearsTheOtherPages)
{
    CQVTPToolBoxEx box;
    ASSERT_TRUE(box.CreateWithRect(_T("Toolbox"), &site, CRect(0, 0, 110, 400), FALSE, 400,
                                   WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT, CQVTPDockingControlBar::TabStyleTabbed, 0));
    CQVTPToolBoxPage* pShapes = MakePage(box, 7);
    CQVTPToolBoxPage* pLines = MakePage(box, 2);
    EXPECT_EQ(0, box.AddPageWindow(_T("Shapes"), pShapes));
    EXPECT_EQ(1, box.AddPageWindow(_T("Lines"), pLines));
    EXPECT_EQ(1, box.FindPage(pLines));
    EXPECT_EQ(pShapes, box.GetToolsPage(0));

    // Client 110 x 400 less the one-pixel border; no margins; captions 18 high; three
    // rows of 36-pixel cells and the 8-pixel gap make 116 pixels of "Shapes".
    EXPECT_EQ(CRect(1, 1, 109, 19), box.GetGroup(0)->m_rect);
    EXPECT_EQ(CRect(1, 19, 109, 135), box.GetTask(0, 0)->m_rect);
    EXPECT_EQ(CRect(1, 135, 109, 153), box.GetGroup(1)->m_rect);
    CRect rectPage;
    pShapes->GetWindowRect(rectPage);
    box.ScreenToClient(rectPage);
    EXPECT_EQ(CRect(1, 19, 109, 135), rectPage);

    // A collapsed page keeps its window hidden; the next caption moves up.
    box.SetGroupCollapsed(0, TRUE);
    EXPECT_FALSE(pShapes->GetStyle() & WS_VISIBLE);
    EXPECT_EQ(CRect(1, 19, 109, 37), box.GetGroup(1)->m_rect);
    box.SetGroupCollapsed(0, FALSE);

    // A pick on "Lines" posts the toolbox's id with its window and clears "Shapes".
    pShapes->SelectTool(2);
    box.SetOwner(&site);
    EXPECT_TRUE(pLines->OnClickTool(1));
    EXPECT_EQ(-1, pShapes->GetSelected());
    EXPECT_EQ(1, pLines->GetSelected());
    MSG msg;
    ASSERT_TRUE(::PeekMessage(&msg, site.GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE));
    EXPECT_EQ(400u, LOWORD(msg.wParam));
    EXPECT_EQ(reinterpret_cast<LPARAM>(box.GetSafeHwnd()), msg.lParam);
    // An index past the tools is refused and tells nobody.
    EXPECT_FALSE(pLines->OnClickTool(2));
    EXPECT_FALSE(::PeekMessage(&msg, site.GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE));
    box.DestroyWindow();
}

TEST_F(ToolBoxEx, ScreenReadersSeeThePagesAsListsUnderTheToolbox)
{
    ScreenReaderScope screenReader;
    CQVTPToolBoxEx box;
    ASSERT_TRUE(box.CreateWithRect(_T("Toolbox"), &site, CRect(0, 0, 110, 400), FALSE, 400,
                                   WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT, CQVTPDockingControlBar::TabStyleTabbed, 0));
    box.AddPageWindow(_T("Shapes"), MakePage(box, 7));
    box.AddPageWindow(_T("Lines"), MakePage(box, 2));
    EXPECT_TRUE(box.IsAccessibleRoot());
    // Two lists named by the titles given; a third child id is refused, and so is 0.
    const std::vector<AccChildAnswer> expected = {
        {S_OK, ROLE_SYSTEM_LIST, L"Shapes"}, {S_OK, ROLE_SYSTEM_LIST, L"Lines"}, {E_INVALIDARG, -1, L""}};
    EXPECT_TRUE(AccChildren(box) == expected);
    IDispatch* pDisp = NULL;
    EXPECT_EQ(box.get_accChild(AccChild(0), &pDisp), E_INVALIDARG);
    // A page's parent is the toolbox.
    ASSERT_EQ(box.GetToolsPage(1)->get_accParent(&pDisp), S_OK);
    EXPECT_EQ(RoleAndName(pDisp).second, L"Toolbox");
    box.DestroyWindow();
}
