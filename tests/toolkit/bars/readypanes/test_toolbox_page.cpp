// The toolbox page: tool layout in icon and list mode, the height it needs, picking and
// selecting tools, and what it tells screen readers.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <algorithm>

#include "QVTPGlobalData.h"
#include "QVTPToolBox.h"
#include "QVTPVisualManager.h"

namespace
{
LPARAM At(int x, int y)
{
    return MAKELPARAM(static_cast<WORD>(static_cast<short>(x)), static_cast<WORD>(static_cast<short>(y)));
}

HBITMAP Strip(int nImages, int cx, int cy)
{
    HDC hdcScreen = ::GetDC(NULL);
    HBITMAP hbm = ::CreateCompatibleBitmap(hdcScreen, nImages * cx, cy);
    ::ReleaseDC(NULL, hdcScreen);
    return hbm;
}

VARIANT Child(long id)
{
    VARIANT var;
    ::VariantInit(&var);
    var.vt = VT_I4;
    var.lVal = id;
    return var;
}

class ToolBoxPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CQVTPVisualManager::GetInstance();
        const CString strClass =
            AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
        ASSERT_TRUE(site.CreateEx(0, strClass, _T("Site"), WS_POPUP | WS_VISIBLE, 0, 0, 400, 400, NULL, NULL));
    }
    void TearDown() override { site.DestroyWindow(); }
    // A page (it frees itself with its window) of n tools with 24 x 24 images.
    CQVTPToolBoxPage* Make(CQVTPToolBoxPage::ToolBoxPageMode mode, int nTools, const CRect& rect)
    {
        CQVTPToolBoxPage* pPage = new CQVTPToolBoxPage;
        EXPECT_TRUE(pPage->Create(_T("Shapes"), &site, rect, 300, mode));
        HBITMAP hbm = Strip(nTools, 24, 24);
        EXPECT_TRUE(pPage->SetImages(hbm, 24));
        ::DeleteObject(hbm);
        for (int i = 0; i < nTools; ++i)
        {
            CString strLabel;
            strLabel.Format(_T("Tool %d"), i + 1);
            pPage->AddButton(strLabel, i);
        }
        return pPage;
    }
    CWnd site;
};

TEST_F(ToolBoxPage, IconModeLaysToolsOutInCells)
{
    // Client 120 wide: 36-pixel cells, three to a row.
    CQVTPToolBoxPage* pPage = Make(CQVTPToolBoxPage::ToolBoxPageMode_Images, 7, CRect(0, 0, 120, 200));
    EXPECT_EQ(pPage->GetTool(0)->m_rect, CRect(0, 4, 36, 40));
    EXPECT_EQ(pPage->GetTool(2)->m_rect, CRect(72, 4, 108, 40));
    EXPECT_EQ(pPage->GetTool(3)->m_rect, CRect(0, 40, 36, 76));
    EXPECT_EQ(pPage->GetTool(6)->m_rect, CRect(0, 76, 36, 112));
    // Three rows of 36 pixels and the bottom gap.
    EXPECT_EQ(pPage->GetRequiredHeight(), 3 * 36 + 8);
    pPage->DestroyWindow();
}

TEST_F(ToolBoxPage, ANarrowIconPageShowsOneToolPerRowAndStillCountsOneRow)
{
    CQVTPToolBoxPage* pPage = Make(CQVTPToolBoxPage::ToolBoxPageMode_Images, 3, CRect(0, 0, 20, 200));
    EXPECT_EQ(pPage->GetTool(0)->m_rect.top, 4);
    EXPECT_EQ(pPage->GetTool(1)->m_rect.top, 40);
    EXPECT_EQ(pPage->GetTool(2)->m_rect.top, 76);
    // No whole column fits: the height counts one row.
    EXPECT_EQ(pPage->GetRequiredHeight(), 36 + 8);
    pPage->DestroyWindow();
}

TEST_F(ToolBoxPage, ListModeStacksRowsAndHidesThoseBelowTheEdge)
{
    const int h = std::max<int>(24, qvtpGlobalData.TextHeight) + 4;
    CQVTPToolBoxPage* pPage = Make(CQVTPToolBoxPage::ToolBoxPageMode_Default, 5, CRect(0, 0, 150, 4 + 3 * h + 2));
    EXPECT_EQ(pPage->GetTool(1)->m_rect, CRect(0, 4 + h, 150, 4 + 2 * h));
    EXPECT_TRUE(pPage->GetTool(3)->m_rect.IsRectEmpty());
    EXPECT_GT(pPage->GetRowsBelow(), 0);
    EXPECT_EQ(pPage->GetRequiredHeight(), 5 * h + 8);

    // A scroll row moves the tools up; resizing the page resets it.
    pPage->SetScrollRow(1);
    EXPECT_TRUE(pPage->GetTool(0)->m_rect.IsRectEmpty());
    EXPECT_EQ(pPage->GetTool(1)->m_rect.top, 4);
    pPage->SetWindowPos(NULL, 0, 0, 150, 300, SWP_NOZORDER | SWP_NOMOVE);
    EXPECT_EQ(pPage->GetScrollRow(), 0);
    EXPECT_EQ(pPage->GetTool(0)->m_rect.top, 4);
    pPage->DestroyWindow();
}

TEST_F(ToolBoxPage, APressPicksTheToolUnderIt)
{
    CQVTPToolBoxPage* pPage = Make(CQVTPToolBoxPage::ToolBoxPageMode_Images, 4, CRect(0, 0, 120, 200));
    const CPoint pt = pPage->GetTool(1)->m_rect.CenterPoint();
    pPage->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(pt.x, pt.y));
    EXPECT_EQ(pPage->GetSelected(), 1);
    EXPECT_TRUE(pPage->GetTool(1)->m_bIsChecked);

    // Outside every tool: refused, the selection stays.
    pPage->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(110, 190));
    EXPECT_EQ(pPage->GetSelected(), 1);
    EXPECT_FALSE(pPage->OnClickTool(-1));
    EXPECT_FALSE(pPage->OnClickTool(4));

    // Selecting without a click: past the end refused, -1 clears.
    EXPECT_FALSE(pPage->SelectTool(4));
    EXPECT_TRUE(pPage->SelectTool(-1));
    EXPECT_EQ(pPage->GetSelected(), -1);
    EXPECT_FALSE(pPage->GetTool(1)->m_bIsChecked);
    pPage->DestroyWindow();
}

TEST_F(ToolBoxPage, AnswersScreenReadersAsAListOfTools)
{
    CQVTPToolBoxPage* pPage = Make(CQVTPToolBoxPage::ToolBoxPageMode_Images, 3, CRect(0, 0, 120, 200));
    long nCount = 0;
    EXPECT_EQ(pPage->get_accChildCount(&nCount), S_OK);
    EXPECT_EQ(nCount, 3);
    VARIANT role;
    EXPECT_EQ(pPage->get_accRole(Child(CHILDID_SELF), &role), S_OK);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_LIST);
    EXPECT_EQ(pPage->get_accRole(Child(2), &role), S_OK);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_LISTITEM);
    EXPECT_EQ(pPage->get_accRole(Child(4), &role), E_INVALIDARG);

    BSTR name = NULL;
    EXPECT_EQ(pPage->get_accName(Child(2), &name), S_OK);
    EXPECT_STREQ(name, L"Tool 2");
    ::SysFreeString(name);
    EXPECT_EQ(pPage->get_accName(Child(CHILDID_SELF), &name), S_OK);
    EXPECT_STREQ(name, L"Shapes");
    ::SysFreeString(name);

    // The default action clicks the tool; the state then shows it selected and focused.
    EXPECT_EQ(pPage->accDoDefaultAction(Child(3)), S_OK);
    EXPECT_EQ(pPage->GetSelected(), 2);
    VARIANT state;
    EXPECT_EQ(pPage->get_accState(Child(3), &state), S_OK);
    EXPECT_EQ(state.lVal, 0x300000 | 6);
    EXPECT_EQ(pPage->get_accState(Child(1), &state), S_OK);
    EXPECT_EQ(state.lVal, 0x300000);
    EXPECT_EQ(pPage->accSelect(SELFLAG_TAKESELECTION, Child(1)), S_OK);
    EXPECT_EQ(pPage->GetSelected(), 0);

    // Hit test in screen coordinates: the tool under the point, else the page.
    CRect rect = pPage->GetTool(1)->m_rect;
    pPage->ClientToScreen(rect);
    VARIANT hit;
    EXPECT_EQ(pPage->accHitTest(rect.CenterPoint().x, rect.CenterPoint().y, &hit), S_OK);
    EXPECT_EQ(hit.lVal, 2);
    pPage->DestroyWindow();
}
} // namespace
