// The customization sheet over the scene's frame, opened as the application opens it and
// driven by real clicks and keys: where it opens, how it closes, what its Toolbars page does.
#include "scene_case.h"

#include "QVTPMenuBar.h"
#include "QVTPPopupMenu.h"
#include "QVTPPopupMenuBar.h"
#include "QVTPToolbarCustomize.h"
#include "QVTPToolbarCustomizePages.h"

using namespace scene;

namespace
{
class SceneCustomizeTest : public SceneCase
{
protected:
    void SetUp() override
    {
        SceneCase::SetUp();
        // The managers an application's start makes.
        ASSERT_TRUE(m_app->InitKeyboardManager());
        ASSERT_TRUE(m_app->InitContextMenuManager());
        ASSERT_TRUE(m_app->InitTooltipManager());
    }
    void TearDown() override
    {
        if (CQVTPToolbarCustomize* pSheet = CQVTPToolbarCustomize::GetCurrent())
            pSheet->DestroyWindow();
        SceneCase::TearDown();
    }
    static CQVTPToolbarCustomize* Sheet() { return CQVTPToolbarCustomize::GetCurrent(); }
    // The sheet opened as a user opens it: View, then Customize..., the application's command.
    CQVTPToolbarCustomize* Open()
    {
        m_app->m_ToolbarOptions.m_nCustomizeCommand = CmdCustomize;
        CQVTPMenuBar* pBar = Frame()->m_Impl.GetMenuBar();
        for (int i = 0; i < pBar->GetCount(); i++)
            if (pBar->GetButton(i)->m_strText == _T("&View"))
            {
                Input::Click(ItemOnScreen(pBar, i).CenterPoint());
                break;
            }
        EXPECT_TRUE(WaitFor([] { return CQVTPPopupMenu::GetActiveMenu() != NULL; })) << "View opened no menu";
        if (CQVTPPopupMenu* pMenu = CQVTPPopupMenu::GetActiveMenu())
        {
            // The row is found first: the click closes the menu, and its rows go with it.
            CQVTPPopupMenuBar* pRows = pMenu->GetMenuBar();
            int nRow = -1;
            for (int i = 0; i < pRows->GetCount() && nRow < 0; i++)
                if (pRows->GetButton(i)->m_strText.Find(_T("Customize")) >= 0)
                    nRow = i;
            if (nRow >= 0)
                Input::Click(ItemOnScreen(pRows, nRow).CenterPoint());
        }
        EXPECT_TRUE(WaitFor([] { return Sheet() != NULL && Sheet()->IsWindowVisible(); })) << "no sheet opened";
        return Sheet();
    }
    static CRect ItemOnScreen(CQVTPToolBar* pBar, int nIndex)
    {
        CRect rect;
        pBar->GetItemRect(nIndex, rect);
        pBar->ClientToScreen(rect);
        return rect;
    }
    static BOOL Closed() { return Sheet() == NULL; }
    // A click on the sheet's tab of the page; the page is then the active one.
    static CQVTPToolbarsPage* ClickToolbarsTab(CQVTPToolbarCustomize* pSheet)
    {
        CTabCtrl* pTabs = pSheet->GetTabControl();
        int nIndex = -1;
        for (int i = 0; i < pSheet->GetPageCount(); i++)
            if (pSheet->GetPage(i) == pSheet->GetToolbarsPage())
                nIndex = i;
        CRect rectTab;
        pTabs->GetItemRect(nIndex, rectTab);
        pTabs->ClientToScreen(rectTab);
        Input::Click(rectTab.CenterPoint());
        EXPECT_TRUE(WaitFor([pSheet] { return pSheet->GetActivePage() == pSheet->GetToolbarsPage(); }));
        return pSheet->GetToolbarsPage();
    }
    static int RowOf(CListBox& list, LPCTSTR lpszName)
    {
        for (int i = 0; i < list.GetCount(); i++)
        {
            CString str;
            list.GetText(i, str);
            if (str == lpszName)
                return i;
        }
        return -1;
    }
    // The middle of the row's check box on the screen.
    static CPoint CheckBoxOf(CListBox& list, int nRow)
    {
        CRect rect;
        list.GetItemRect(nRow, rect);
        list.ClientToScreen(rect);
        return CPoint(rect.left + ::GetSystemMetrics(SM_CYMENUCHECK) / 2 + 1, rect.CenterPoint().y);
    }
    static CPoint CloseButtonOf(CQVTPToolbarCustomize* pSheet)
    {
        CRect rect;
        pSheet->GetDlgItem(IDCANCEL)->GetWindowRect(rect);
        return rect.CenterPoint();
    }
};
} // namespace

// The sheet opens centred on its frame, below the frame's menu bar and toolbars (the targets
// its Commands page drags to), and Esc closes it, just opened or after a click in a page.
TEST_F(SceneCustomizeTest, TheSheetOpensCentredOnItsFrameAndClosesOnEsc)
{
    Build(Scene::Kind::Menus);
    const struct
    {
        const char* what;
        BOOL bClickInPage;
    } cases[] = {{"Esc just after opening", FALSE}, {"Esc after a click in the Toolbars page's list", TRUE}};
    for (const auto& c : cases)
    {
        CQVTPToolbarCustomize* pSheet = Open();
        ASSERT_NE(pSheet, nullptr);
        const CRect rectSheet = ScreenRect(pSheet);
        const CRect rectFrame = ScreenRect(Frame());
        EXPECT_LE(abs(rectSheet.CenterPoint().x - rectFrame.CenterPoint().x), 1) << c.what;
        EXPECT_LE(abs(rectSheet.CenterPoint().y - rectFrame.CenterPoint().y), 1) << c.what;
        for (CWnd* pBar : {(CWnd*)Frame()->m_Impl.GetMenuBar(), (CWnd*)m_scene->m_pStandard.get(),
                           (CWnd*)m_scene->m_pStrip.get()})
        {
            CRect rectOver;
            EXPECT_FALSE(rectOver.IntersectRect(rectSheet, ScreenRect(pBar))) << c.what << ": the sheet covers a bar";
        }
        if (c.bClickInPage)
        {
            CQVTPToolbarsPage* pPage = ClickToolbarsTab(pSheet);
            CRect rectRow;
            pPage->m_wndToolbarList.GetItemRect(1, rectRow);
            pPage->m_wndToolbarList.ClientToScreen(rectRow);
            Input::Click(rectRow.CenterPoint());
        }
        Input::Tap(VK_ESCAPE);
        EXPECT_TRUE(WaitFor(Closed)) << c.what << ": Esc left the sheet open";
        if (!Closed())
            Sheet()->DestroyWindow();
    }
}

// A click on a bar's check box while another row is selected acts on the clicked bar: the
// Strip toolbar hides (and the bars of the other rows stay), reopening the sheet shows Strip
// unchecked, and a second click on its box shows it again.
TEST_F(SceneCustomizeTest, ACheckBoxClickActsOnTheBarClicked)
{
    Build(Scene::Kind::Menus);
    CQVTPToolBar* pStrip = m_scene->m_pStrip.get();
    CQVTPToolBar* pStandard = m_scene->m_pStandard.get();
    const struct
    {
        const char* what;
        BOOL bStripShownAfter;
    } steps[] = {{"first click on Strip's box", FALSE}, {"click on Strip's box after reopening", TRUE}};
    for (const auto& step : steps)
    {
        CQVTPToolbarCustomize* pSheet = Open();
        ASSERT_NE(pSheet, nullptr);
        CQVTPExCheckList& list = ClickToolbarsTab(pSheet)->m_wndToolbarList;
        const int nStrip = RowOf(list, _T("Strip"));
        ASSERT_GE(nStrip, 0);
        ASSERT_NE(list.GetCurSel(), nStrip) << "the case needs another row selected";
        EXPECT_EQ(list.GetCheck(nStrip), step.bStripShownAfter ? 0 : 1) << step.what << ": state shown on opening";
        Input::Click(CheckBoxOf(list, nStrip));
        EXPECT_TRUE(WaitFor([&] { return pStrip->IsWindowVisible() == step.bStripShownAfter; }))
            << step.what << ": the Strip bar did not follow its box";
        EXPECT_EQ(list.GetCheck(nStrip), step.bStripShownAfter ? 1 : 0) << step.what;
        EXPECT_TRUE(pStandard->IsWindowVisible()) << step.what;
        EXPECT_TRUE(Frame()->m_Impl.GetMenuBar()->IsWindowVisible()) << step.what;
        Input::Click(CloseButtonOf(pSheet));
        ASSERT_TRUE(WaitFor(Closed)) << "Close left the sheet open";
    }
}
