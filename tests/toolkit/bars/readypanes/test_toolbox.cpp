// The docking toolbox: pages as the tabs of its outlook bar, scrolled by rows through the
// scroll buttons on the page buttons; a pick tells the owner.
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
class ToolBox : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManager));
        const CString strClass =
            AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
        ASSERT_TRUE(site.CreateEx(0, strClass, _T("Site"), WS_POPUP, 0, 0, 400, 500, NULL, NULL));
        ASSERT_TRUE(box.CreateWithRect(_T("Toolbox"), &site, CRect(0, 0, 120, 200), FALSE, 410,
                                       WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT,
                                       CQVTPDockingControlBar::TabStyleTabbed, 0));
    }
    void TearDown() override
    {
        box.DestroyWindow();
        site.DestroyWindow();
    }
    // An icon-mode page of n tools with 24 x 24 images (cells of 36 x 36).
    CQVTPToolBoxPage* MakePage(int nTools)
    {
        CQVTPToolBoxPage* pPage = new CQVTPToolBoxPage;
        EXPECT_TRUE(pPage->Create(_T("Page"), &box.GetToolBoxBar(), CRect(0, 0, 108, 10), 300,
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
    BOOL UpEnabled() { return Outlook()->GetScrollUpButton().IsWindowEnabled(); }
    BOOL DownEnabled() { return Outlook()->GetScrollDownButton().IsWindowEnabled(); }
    CQVTPOutlookWnd* Outlook() { return box.GetToolBoxBar().GetOutlookWnd(); }
    void Click(CWnd& button)
    {
        Outlook()->SendMessage(WM_COMMAND, MAKEWPARAM(button.GetDlgCtrlID(), BN_CLICKED), (LPARAM)button.GetSafeHwnd());
    }

    CWnd site;
    CQVTPToolBox box;
};
} // namespace

TEST_F(ToolBox, ScrollButtonsOnThePageButtonsScrollTheActivePageByRows)
{
    CQVTPToolBoxPage* pShapes = MakePage(30);
    CQVTPToolBoxPage* pLines = MakePage(2);
    EXPECT_EQ(box.AddPageWindow(_T("Shapes"), pShapes), 0);
    EXPECT_EQ(box.AddPageWindow(_T("Lines"), pLines), 1);
    EXPECT_EQ(box.GetPageCount(), 2);
    EXPECT_EQ(box.FindPage(pLines), 1);
    EXPECT_EQ(box.GetPage(0), pShapes);
    EXPECT_EQ(box.GetActivePage(), 0);

    // Thirty tools in a page under 200 pixels: rows remain below, nothing above.
    ASSERT_TRUE(Outlook()->AreScrollButtonsShown());
    ASSERT_GT(pShapes->GetRowsBelow(), 0);
    EXPECT_FALSE(UpEnabled());
    EXPECT_TRUE(DownEnabled());

    Click(Outlook()->GetScrollDownButton());
    EXPECT_EQ(pShapes->GetScrollRow(), 1);
    EXPECT_TRUE(UpEnabled());
    Click(Outlook()->GetScrollUpButton());
    EXPECT_EQ(pShapes->GetScrollRow(), 0);
    EXPECT_FALSE(UpEnabled());
    // Up at the top stays at the top.
    box.OnScroll(FALSE);
    EXPECT_EQ(pShapes->GetScrollRow(), 0);

    // The two tools of "Lines" fit: neither button is enabled there.
    ASSERT_TRUE(Outlook()->SetActiveTab(1));
    Outlook()->FireChangeActiveTab(1);
    EXPECT_EQ(box.GetActivePage(), 1);
    EXPECT_FALSE(UpEnabled());
    EXPECT_FALSE(DownEnabled());
}

TEST_F(ToolBox, APickTellsTheOwnerAndAMissIsRefused)
{
    CQVTPToolBoxPage* pShapes = MakePage(4);
    box.AddPageWindow(_T("Shapes"), pShapes);
    box.SetOwner(&site);
    EXPECT_TRUE(pShapes->OnClickTool(2));
    EXPECT_EQ(pShapes->GetSelected(), 2);
    MSG msg;
    ASSERT_TRUE(::PeekMessage(&msg, site.GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE));
    EXPECT_EQ(410u, LOWORD(msg.wParam));
    EXPECT_EQ(reinterpret_cast<LPARAM>(box.GetSafeHwnd()), msg.lParam);
    EXPECT_FALSE(pShapes->OnClickTool(-1));
    EXPECT_EQ(pShapes->GetSelected(), 2);
    EXPECT_FALSE(::PeekMessage(&msg, site.GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE));
}

TEST_F(ToolBox, APanScrollsThePageByRowsAndReportsTheRestAsOverPan)
{
    CQVTPToolBoxPage* pShapes = MakePage(30);
    box.AddPageWindow(_T("Shapes"), pShapes);
    ASSERT_EQ(pShapes->GetRowHeight(), 36);
    // Scroll to the last row once to learn how far the page goes.
    int nLast = 0;
    while (pShapes->GetRowsBelow() > 0 && nLast < 30)
    {
        box.OnScroll(TRUE);
        nLast++;
    }
    ASSERT_GE(nLast, 3);
    box.OnScroll(FALSE);
    while (pShapes->GetScrollRow() > 0)
        box.OnScroll(FALSE);

    struct Case
    {
        int dy;       // panned distance, positive downwards
        int nRow;     // scroll row after the pan
        int nOverPan; // reported over-pan
    } cases[] = {
        {-35, 0, 0},                           // under one row of 36: nothing
        {-80, 2, 0},                           // upwards: two rows down
        {110, 0, 110 - 2 * 36},                // down: two of three rows, then the top
        {36, 0, 36},                           // at the top already
        {-36 * (nLast + 1), nLast, -36},       // one row more than there is
    };
    for (const Case& c : cases)
    {
        CSize sizeOverPan(0, 0);
        EXPECT_TRUE(pShapes->OnGesturePan(CPoint(50, 100), CPoint(50, 100 + c.dy), sizeOverPan));
        EXPECT_EQ(pShapes->GetScrollRow(), c.nRow) << c.dy;
        EXPECT_EQ(sizeOverPan.cy, c.nOverPan) << c.dy;
    }
    // The outlook scroll buttons follow: at the bottom only up is enabled.
    EXPECT_TRUE(UpEnabled());
    EXPECT_FALSE(DownEnabled());
}

TEST_F(ToolBox, ScreenReadersSeeThePagesAsListsUnderTheToolbox)
{
    ScreenReaderScope screenReader;
    box.AddPageWindow(_T("Shapes"), MakePage(4));
    box.AddPageWindow(_T("Lines"), MakePage(2));
    EXPECT_TRUE(box.IsAccessibleRoot());
    // Two lists named after the pages; a third child id is refused.
    const std::vector<AccChildAnswer> expected = {
        {S_OK, ROLE_SYSTEM_LIST, L"Shapes"}, {S_OK, ROLE_SYSTEM_LIST, L"Lines"}, {E_INVALIDARG, -1, L""}};
    EXPECT_TRUE(AccChildren(box) == expected);

    // A page's parent is the toolbox, not the outlook window between them.
    IDispatch* pDisp = NULL;
    ASSERT_EQ(box.GetPage(0)->get_accParent(&pDisp), S_OK);
    EXPECT_EQ(RoleAndName(pDisp).second, L"Toolbox");
}
